#pragma once
// The skill component on each character model: the character's ultimate
// skill, the energy bar that hits charge, the release on a finger lift once
// the bar is full, the banner that starts the skill's timed effect and the
// bar's drain, and the common end that empties the bar again. The run
// controller points `playerskill` at the active model's component every frame;
// the rest of the game reaches the skill through it.
#include <string>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "game/weapons/SkillType.h"

namespace game {

class PlayerSkill : public engine::Behaviour {
 public:
  static engine::Instance<PlayerSkill> _instance;  // the controller created last

  SkillType CurrentSkill = SkillType::None;
  float AddEnergyNum = 1;        // energy collected
  float SumEnergyNum = 50;       // energy of a full bar
  bool IsFull = false;           // a released skill has not ended: no charging, no second release
  float LastCarMoveSpeed = 30;   // run speed of a sprint (times the sprint factor)
  bool isRapidBulletEff = false; // the released skill's shot effect is active
  bool isBoomSelfStartBoom = false;
  bool isReleaseBQs = true;      // the rig's full-bar effect may show
  bool isshifangjineng = false;  // a released skill runs: kills count as skill kills
  bool isXuLiFull = false;       // the full-bar sound played for this fill
  bool isBossLvSprint = false;   // the boss dash runs (the camera follows the model)
  engine::TweenHandle DieReadSecond;  // the running drain of the bar
  float ReadTime = 1;            // the value the drain starts from

  template <class V> void Fields(V& v) {
    v("CurrentSkill", CurrentSkill);
    v("AddEnergyNum", AddEnergyNum);
    v("SumEnergyNum", SumEnergyNum);
    v("IsFull", IsFull);
    v("LastCarMoveSpeed", LastCarMoveSpeed);
    v("isRapidBulletEff", isRapidBulletEff);
    v("isBoomSelfStartBoom", isBoomSelfStartBoom);
    v("isReleaseBQs", isReleaseBQs);
    v("isshifangjineng", isshifangjineng);
    v("isXuLiFull", isXuLiFull);
    v("isBossLvSprint", isBossLvSprint);
    v("ReadTime", ReadTime);
  }

  void Awake() override { _instance = this; }
  void Start() override;
  void Update() override;

  // --- game/weapons/PlayerSkill.cpp (the bar, release, banner, drain, common end) ---
  // One charge: +1 energy and the bar's fill, unless a skill is released.
  void AddEnergy();
  void PropUI(int BG, int Name);
  void ShowAllUIsprites(int SkillNum);
  engine::Routine showUIeff();
  void ShowShake();
  // The banner's event: the kind's drain and end routine.
  void OnBannerSkill();
  engine::Routine AllSkillevent();
  void SkillCDevent();
  // The drain of the bar over `seconds`.
  void StartDrain(float seconds);
  void BulletCD();
  void ThreeBulletCD();
  void ReturnRapidFireCD();
  void ScatteringFireCD();
  void FlashBeforeOneCD();
  void SprintCD();
  void PsyesisCD();
  void AnnihilateCD();
  void SiBaDaCD();
  // The reset at death and at a win: the skill ends for good (routines,
  // banner, drain and every flag), nothing of this life reaches the next.
  void ResetSkill();
  // The skill's rig child `index` (of the player object), or null.
  engine::GameObject* RigChild(int index) const;
  // The selected character's effect variant (skill_se), 0 when unknown.
  static int EffectVariant();
  // The shot values the run started with (the run controller's start).
  void RestoreBulletSpeed() const;
  void RestoreBulletInstance() const;
  void RestoreBulletDestroyTime() const;

  // --- game/weapons/PlayerSkill_shots.cpp (the timed shot kinds) ---
  void ReleaseShotKind();  // kinds 1-4 and 7-9 after the common steps
  engine::Routine BulletChange();
  engine::Routine ThreeBulletToCommonBullt();
  engine::Routine ReturnRapidFire();
  engine::Routine ScatteringFire();
  engine::Routine PsyesisNomorl();
  engine::Routine Annihilate();
  engine::Routine SiBaDaBulletChange();
  engine::Routine DestroyObj();

  // --- game/weapons/PlayerSkill_moves.cpp (jump-assault, sprint and their boss variants) ---
  void ReleaseJumpAssault();
  void JumpAnddecline_Boom();
  engine::Routine Startdecline();
  engine::Routine CloseShanXian();
  engine::Routine HuiFuPLayerSpeed();
  engine::Routine flyBoss();
  engine::Routine CloseBossHiteff(engine::GameObject* hitEffect);
  void ReleaseSprint();
  void ChongCi();
  void SkillChongCi();
  engine::Routine SprintBoss();
  engine::Routine RecoverMoveSpeed();
  engine::Routine huifuzidan();
  engine::Routine recoverInv();
  // Cancel the jump-assault's and the sprint's invincibility timers (a jump
  // stage or the clean-screen shot starts its own phase). A stopped
  // jump-assault still ends: common end, body free, run speed.
  void CloseShanXianInv();
  void CloseSpriteInv();
  // Ends every other invincible phase still running (before a jump-assault or a sprint).
  static void TimerCancels();
  // The landing chain's end, also run when its wait is cut short.
  void EndJumpAssault();
  static constexpr float kNearFinish = 70;  // a jump-assault this close to the finish does not hop

  // --- game/weapons/PlayerSkill_damage.cpp (skill damage on bosses) ---
  // Deals the skill damage of table row `SkillID` to the current boss.
  void SkillReduceBossHp(int SkillID);
  // The whole part of the run's attack times row `row`'s boss factor; 0 (and
  // a log line) for a missing row.
  static float SkillBossDamage(int row);
  // The current boss's hit effect, stun and keep-distance flag (by the boss number).
  static engine::GameObject* BossHitEffect();
  static bool BossStunned();
  static void SetBossKeepDistance(bool on);

 private:
  engine::RoutineHandle endRoutine_;   // the kind's end routine (from the banner's event)
  engine::RoutineHandle moveRoutine_;  // the jump-assault's or sprint's own routine
  engine::Ref<engine::GameObject> banner_;
  bool jumpPending_ = false;           // a jump-assault whose end has not run yet
  bool commonEndDue_ = false;          // one release, one common end
};

}  // namespace game
