#pragma once
// The player object: child 0 of the rig "PLayerNow(Clone)" (tagged
// "PlayerReal", moved by Car), with the player's body and box collider. It
// holds the player state, steers by the finger inside the road's bounds,
// fires on its cadence, reacts to contacts by tag and name, runs the timed
// effects of pick-ups and jumps, dies and offers the revive.
//
// Children by index: 0 the model holder (the selected character model is its
// one active child), 1 the trail holder (each child carries a trail on its
// own child 0), 2 the shadow, 3 the jump-stage invincibility effect, 4 to 9
// the muzzles BulletPos and BulletPos_1..5, 18, 19, 20, 24, 25, 26 skill
// effects. The contacts, effects, death and boss members are defined in the
// files named by the blocks below.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "game/player/CarState.h"

namespace engine {
class Collider;
struct Collision;
class Rigidbody;
}  // namespace engine

namespace game {

struct StageModle;

class CarMove : public engine::Behaviour {
 public:
  static engine::Instance<CarMove> _instance;

  // --- game/player/CarMove.cpp: the rig, the run loop, steering and the drag lean ---
  CarState state = CarState::stay;
  engine::Vector3 lastPoint{0, 0, 0};  // world point under the finger last steering frame; zero: none
  float Zpoint = 0;                    // screen depth of the player's local position
  engine::Vector2 first{0, 0};         // previous and current pointer of the drag lean
  engine::Vector2 second{0, 0};
  engine::TweenHandle LeftXie;         // the running lean tweens
  engine::TweenHandle rightXie;
  bool isCanMove = true;               // steering allowed
  engine::Ref<engine::GameObject> ZhiZhuSi;  // the thread of model body_mod_39
  engine::Ref<engine::GameObject> YinYing;   // the player's shadow
  float LastCarMoveSpeed = 35;               // run speed a sprint returns to
  engine::Vector3 LastLocalSocal{1, 1, 1};   // the player's scale when created
  bool isSprintInvin_1 = false;  // a sprint prop runs
  bool isSprintInvin_2 = false;  // an invincibility prop runs
  bool isSprintInvin_3 = false;  // the revive invincibility runs
  bool NoCanRelease = false;     // the skill may not be released
  bool CameraRotate = false;     // the perfect finish's camera orbit runs
  float Camreanum = 0;           // seconds of the orbit
  bool isPerfect = false;        // the finish was perfect (read by the settlement)
  bool IsArriveEndPos = false;   // the finish line is reached
  bool isReduce = false;         // written by the road's block counter; not read here
  float ReduceTime = 0;
  float CurrentLvScore = 0;      // the level's score
  engine::Ref<engine::GameObject> LibParents;  // the scene object "LibParents", found 1 s after creation
  engine::Ref<engine::GameObject> SkillHintAni;  // skill-bar decorations, hidden by the reset
  engine::Ref<engine::GameObject> SkillUIthunder;
  engine::Ref<engine::GameObject> GestureSkillEff;
  engine::Ref<engine::GameObject> SkillFullEff;

  // The normal state: TestInvincible while the administrator's invincibility
  // switch is on, else Run.
  static CarState NormalState();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // The drag lean of one pointer event (LateUpdate hands it each of the frame's events).
  void DragLean(engine::PointerEventKind kind, const engine::Vector2& position);
  // The lean's release when the finger lifts.
  void MoouseUp();
  // The resume after the boss entrance: 0.3 s later firing, the wingmen, the
  // run speed 30, the run animation and the camera snap.
  engine::Routine startRun();
  // --- end game/player/CarMove.cpp ---

  // --- game/player/CarMove_fire.cpp: the firing cadence ---
  float times = 0;            // fire timer, back to 0 at every volley
  int BulletFirePosType = 1;  // 1 single, 2 twin, 3 triple, 5 fan; other values fire nothing
  engine::Ref<engine::GameObject> BulletPos;
  engine::Ref<engine::GameObject> BulletPos_1;
  engine::Ref<engine::GameObject> BulletPos_2;
  engine::Ref<engine::GameObject> BulletPos_3;
  engine::Ref<engine::GameObject> BulletPos_4;
  engine::Ref<engine::GameObject> BulletPos_5;
  bool isAddHeavy = false;     // heavy shots (mass 900)
  bool isBoomBullet = false;   // fire-bomb shots replace the pattern
  bool BulletisBig = false;    // enlarged shots
  bool isRomanesque = false;   // set by the first lobbed shot of body_mod_37
  float ScatteringFireTime = 0;  // the fan's burst accumulator and volley count
  int ScatteringFireNum = 0;
  engine::MaterialRef GreenModleBulletMaterial;  // the look of one character's shots
  std::string SBDSkillbullet;                    // template of body_mod_37's skill shot

  void FireBullet();
  // --- end game/player/CarMove_fire.cpp ---

  // --- game/player/CarMove_contacts.cpp: collisions and triggers ---
  std::string QVR_Win;                   // template of the QVR model's win pose
  engine::Ref<engine::GameObject> QVR;   // the hidden QVR model at the finish
  engine::Ref<engine::GameObject> Fireworks_1;
  engine::Ref<engine::GameObject> Fireworks_2;
  engine::Ref<engine::GameObject> BossComeWarming;  // the boss warning banner
  engine::Ref<engine::GameObject> PLanebosses;      // the plane boss, once it is there
  engine::Ref<engine::GameObject> SprintEffect;
  engine::Ref<engine::GameObject> ShieldEffect;
  bool isDrop = false;              // dropping into a hole (holes do nothing meanwhile)
  engine::Vector3 DropPos{0, 0, 0};  // where the player is put down past the hole
  int BossDiamondNum = 0;           // diamonds picked up in the boss fight
  engine::TweenHandle jumpstagetween;  // the jump stage's descent
  engine::RoutineHandle JumpStageCor;  // "Startdecline"
  engine::RoutineHandle HFCor;         // "RecoverBulletSpeed"
  engine::RoutineHandle flashBeforeOneCor;  // "CanUseflashBeforeOne"

  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider* other) override;
  // Shows a prop banner: background PropBG[BG], name PropNameImg[Name] (or English).
  void PropUI(int BG, int Name);
  // --- end game/player/CarMove_contacts.cpp ---

  // --- game/player/CarMove_effects.cpp: the timed effects ---
  float SprintCarMoveSpeed = 70;      // run speed of a sprint
  float SprintCarMoveSpeedTime = 5;   // sprint length
  float SprintdecreaseTime = 1;       // the slow-down at its end
  float SprintInvionMoveTime = 1;     // invincibility after it
  float BulletlargenTime = 5;
  float PLayerShrinkMultiple = 2;     // the scale is divided by it
  float PLayerShrinkMultipleTime = 5;
  float PLayerInvincibleTime = 5;
  float BulletBoomTime = 5;
  engine::TweenHandle TweenSpeed;     // the sprint's slow-down
  engine::RoutineHandle SprintPropCor_1;  // "RecoverMoveSpeed"
  engine::RoutineHandle SprintPropCor_2;  // "RecoverMoveSpeedInvi"
  engine::RoutineHandle BulltlargenCor;   // "BulletChange"
  engine::RoutineHandle ShrinkPropCor;    // "PLayerChangeSize"
  engine::RoutineHandle InvinciblePropCor;  // "PLayerInvi"
  engine::RoutineHandle FireBombPropCor;  // "BackCommonBullt"
  engine::RoutineHandle SprintTimeCor;    // "SprintCD"
  engine::RoutineHandle BulletTimeCor;    // "BulletCD"
  engine::RoutineHandle ShrinkTimeCor;    // "ShriklCD"
  engine::RoutineHandle InvincTimeCor;    // "InvionCD"
  engine::RoutineHandle FireBombTimeCor;  // "BulletBoomCD"

  // End the jump stage's invincibility early / hide the wingmen's shield.
  void CloseJumpStageInv();
  void CloseInv();
  engine::Routine RecoverMoveSpeed();
  engine::Routine RecoverMoveSpeedInvi();
  engine::Routine BulletChange();
  engine::Routine PLayerChangeSize();
  engine::Routine PLayerInvi();
  engine::Routine BackCommonBullt();
  engine::Routine CanUseflashBeforeOne();
  engine::Routine RecoverJump(engine::Ref<engine::GameObject> item);
  engine::Routine RecoverBulletSpeed();
  engine::Routine Startdecline();
  engine::Routine ReceiveNomal();
  engine::Routine HFplayerSpeed();
  engine::Routine StartRun();
  // The icon countdown of prop icon `icon` (of SuperUIMsg) over `total` seconds.
  engine::Routine IconCountdown(int icon, float total, engine::RoutineHandle* handle);
  // Forgets every timed effect: routines and tweens stopped, handles cleared,
  // the values they changed back (death, revive, finish). With the rig out
  // of play (hidden at a death) the hop's and the pads' routines, which
  // stopped with it, are forgotten too.
  void ClearTimedEffects(bool rigWasHidden);
  // --- end game/player/CarMove_effects.cpp ---

  // --- game/player/CarMove_death.cpp: death and the revive offer ---
  std::string boom;                        // template of the break-apart copy
  engine::MaterialPtr BulletMaterilas;     // the model's material, given to the copy
  bool isNoFHgameover = false;             // read by the prize wheel

  void PLayerDied();
  void DiedAndSuccessPlayerSkill();
  // The stage row the reads of the level after this one use (the player's
  // and the road's blocks'): the next row, or the current one past the end
  // of the list, with one log line per level.
  static const StageModle* NextStageRow(int levelNum);
  // --- end game/player/CarMove_death.cpp ---

  // --- game/player/CarMove_boss.cpp: the boss phase from the player's side ---
  // The boss numbering (the stored BossTypeNum), the arena's opening with the
  // boss's entrance, the player's hit points in a fight, and the boss-level
  // win with the next boss's choice.
  int TankNum = 0;           // a scene value: the code never sets it
  int GoldPigNum = 1;
  int TuZiNum = 2;
  int PLBPLaneNum = 3;
  int BluePLaneNum = 4;
  int TuZiSuperNum = 5;
  int MonkeyBossNum = 6;
  int YuJingBossNum = 7;
  std::string TankBoss;      // the boss templates by number
  std::string PigBoss;
  std::string boss;          // the rabbit
  std::string PLaneBoss;
  std::string BluePLaneBoss;
  std::string superTuZiBoss;
  std::string MonkeyBoss;
  std::string YuJingBoss;
  std::string BossEffect;    // the rabbits' arrival effect
  std::string Bump_Boom;     // the plane arrival's explosion
  engine::Ref<engine::GameObject> BossCoupletText;    // the hint banner; its child 0 holds the text
  engine::Ref<engine::GameObject> BossPipelinesItem;  // the pipe the rabbits jump out of
  engine::Ref<engine::GameObject> BossDiamond;        // the diamond image of the boss-win panel
  engine::Ref<engine::GameObject> BossTitleImage;     // the boss-win title
  bool isBossBired = false;         // a boss fight is on (until the scene is loaded again)
  bool isBossBridAnimator = false;  // the boss entrance plays: run speed 0, firing paused
  bool isEndBoss = false;           // run speed held at 30
  bool isEnterBossLV = false;       // a plane fight has begun
  int HeChengBossDiamondNum = 2;    // base of the boss diamond count-up
  float LastCameraY = 21.2f;

  // The boss warning's end: the arena, the bars, the boss of the stored number
  // and its entrance. Once per boss level.
  void BossCome();
  // A harmful contact: outside a fight the player dies; in a fight the
  // touched object's damage comes off the player's hit points (once per hit
  // window), and no hit points left is a death.
  void BossReduceHp(engine::GameObject* touched);
  // The boss-level win: counters, results, the next boss. Once per fight.
  void BossDie();
  engine::Routine ShowBossTitle();
  // The boss-win diamonds counted up (the diamond image's clip calls it).
  void HitShowBossWinUIAni();
  // The fight's boss number (BossTypeNum when the boss came, 0..7).
  int BossNumber() const { return bossNumber_; }
  // The stored boss number as a fight takes it: 0..7, the nearest for any other (logged).
  static int ValidBossNumber(int stored);
  // The damage a harmful contact with a `tag` object does in the fight of boss
  // `number` (0 none: the window stays open).
  static float BossContactDamage(const engine::GameObject* touched, int number);
  // --- end game/player/CarMove_boss.cpp ---

  // --- game/player/CarMove_win.cpp: the normal win and the star rating ---
  engine::Ref<engine::GameObject> GameWin_Title_prefae;  // the perfect and the normal win title
  engine::Ref<engine::GameObject> GameWin_Title_normal;

  // The win camera's completion on a normal level: the results count-up,
  // the box sequence, the best score, the success panel filled and shown,
  // the next level's toast, analytics, the level and streak raised, the
  // stars.
  void GameWin();
  // The stars by the level score against the level's block count, and the
  // streak score stored (also the close of a boss win).
  void ShowStar();
  // The video button's multiplier by the run's tickets.
  void ShowDoubleGetText();
  // The win titles, for the win panel's animation events.
  void showTilet_super();
  void showTilet_Nomail();
  template <class V> static void Methods(V& v) {
    v("showTilet_super", &CarMove::showTilet_super);
    v("showTilet_Nomail", &CarMove::showTilet_Nomail);
  }
  // --- end game/player/CarMove_win.cpp ---

  // --- game/run/CarMove_libs.cpp: the track reset ---
  // Returns every segment under LibParents at once: the destroy list's
  // copies are destroyed, every other copy is reset and made free.
  void RecycleLibs();
  // --- end game/run/CarMove_libs.cpp ---

  template <class V> void Fields(V& v) {
    v("LibParents", LibParents);
    v("ZhiZhuSi", ZhiZhuSi);
    v("YinYing", YinYing);
    v("SkillHintAni", SkillHintAni);
    v("SkillUIthunder", SkillUIthunder);
    v("GestureSkillEff", GestureSkillEff);
    v("SkillFullEff", SkillFullEff);
    v("BulletFirePosType", BulletFirePosType);
    v("BulletPos", BulletPos);
    v("BulletPos_1", BulletPos_1);
    v("BulletPos_2", BulletPos_2);
    v("BulletPos_3", BulletPos_3);
    v("BulletPos_4", BulletPos_4);
    v("BulletPos_5", BulletPos_5);
    v("GreenModleBulletMaterial", GreenModleBulletMaterial);
    v("SBDSkillbullet", SBDSkillbullet);
    v("QVR_Win", QVR_Win);
    v("Fireworks_1", Fireworks_1);
    v("Fireworks_2", Fireworks_2);
    v("GameWin_Title_prefae", GameWin_Title_prefae);
    v("GameWin_Title_normal", GameWin_Title_normal);
    v("BossComeWarming", BossComeWarming);
    v("SprintEffect", SprintEffect);
    v("ShieldEffect", ShieldEffect);
    v("SprintCarMoveSpeed", SprintCarMoveSpeed);
    v("SprintCarMoveSpeedTime", SprintCarMoveSpeedTime);
    v("SprintdecreaseTime", SprintdecreaseTime);
    v("SprintInvionMoveTime", SprintInvionMoveTime);
    v("BulletlargenTime", BulletlargenTime);
    v("PLayerShrinkMultiple", PLayerShrinkMultiple);
    v("PLayerShrinkMultipleTime", PLayerShrinkMultipleTime);
    v("PLayerInvincibleTime", PLayerInvincibleTime);
    v("BulletBoomTime", BulletBoomTime);
    v("boom", boom);
    v("TankNum", TankNum);
    v("TankBoss", TankBoss);
    v("PigBoss", PigBoss);
    v("boss", boss);
    v("PLaneBoss", PLaneBoss);
    v("BluePLaneBoss", BluePLaneBoss);
    v("superTuZiBoss", superTuZiBoss);
    v("MonkeyBoss", MonkeyBoss);
    v("YuJingBoss", YuJingBoss);
    v("BossEffect", BossEffect);
    v("Bump_Boom", Bump_Boom);
    v("BossCoupletText", BossCoupletText);
    v("BossDiamond", BossDiamond);
    v("BossTitleImage", BossTitleImage);
  }

 private:
  void FireStep();
  void Steer(bool flying, bool checkCanMove);
  engine::GameObject* Model() const;  // the selected character model, or null
  engine::GameObject* Launch(engine::GameObject* shot, const engine::GameObject* muzzle,
                             const engine::Vector3& velocity, float mass);
  void Look(engine::GameObject* shot) const;
  const std::string& BulletKey();
  void FinishLine();
  void Hole(engine::GameObject* hole);
  void JumpPad(engine::GameObject* pad, float upSpeed);
  void JumpStage(engine::GameObject* stage);
  void Prop(engine::GameObject* prop, int index);
  void RiseBoard(engine::GameObject* board);
  void SetBodyConstraints(int mask);
  void HideChild(int index);
  // The active trails (child 0 of each active child of child 1): their widths
  // remembered, and set to the remembered widths divided by `divideBy`.
  void SaveTrailWidths();
  void SetTrailWidths(float divideBy);

  bool died_ = false;      // PLayerDied ran in this life (the rig hides until a revive)
  bool bossCame_ = false;  // BossCome ran in this scene
  bool bossDied_ = false;  // BossDie ran in this scene
  int bossNumber_ = 0;
  void BossEntranceGround(const std::string& tpl);
  void BossEntranceRabbit(bool super);
  void BossEntrancePlane(bool blue);
  void BossEntranceYuJing();
  void BossDefeatCounter();
  bool finished_ = false;  // the finish line ran in this run
  bool hidden_ = false;    // the rig went out of play since the last OnEnable
  // The values the timed effects changed, taken when each started.
  float sprintSpeedBefore_ = 0, sprintBulletSpeedBefore_ = 0;
  float padLifetimeBefore_ = 0;
  bool padLifetimeSaved_ = false;
  engine::Vector3 shrinkScaleBefore_{1, 1, 1};
  std::vector<float> shrinkTrailsBefore_;
  // The fire key cache: "Green" + (weapon secondId - 1), rebuilt when the weapon changes.
  std::string bulletKey_;
  int bulletKeyWeapon_ = -1;
  int bulletKeyModel_ = -1;
};

}  // namespace game
