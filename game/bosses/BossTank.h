#pragma once
// The tank boss (boss number 0), on child 0 of child 0 of the boss root
// (tagged "BossTank"). The root follows the running player at a fixed
// distance; the tank wanders by tweened moves inside its box on its parent
// and after every move draws a weighted behaviour: a pause, a shell, the
// laser, or a road piece dropped in front of the player. Below 50 % and 20 %
// of its full health it changes weights (and above level 50 also its speed).
// Player bullets cost it the per-bullet damage taken at set-up; at no health
// it closes the boss display, plays its death, throws its wreck, raises the
// reward object and hands the win to the player's BossDie.
//
// The clips of its animator raise ShootCallBack and, at the end of "Shoot",
// ShootCompleteCallBack; "Skill" raises SkillCallBack, "BeHit" ends with
// BeHitCallBack and "Die" with DieCallBack. The parent's animator plays the
// entrance ("StartShow").
#include <functional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"

namespace engine {
struct Collision;
}

namespace game {

class PropObj;

class BossTank : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;  // the body whose material flashes on a hit
  std::string BulletPrefab;                        // the shell template
  std::vector<std::string> LibPrefabs;             // the road pieces the drop attack lets fall
  engine::Ref<engine::Transform> BulletShootPos;   // where shells appear
  engine::Ref<engine::Transform> LibPos;           // its world y and z place a dropped road piece
  engine::Ref<engine::Animator> animator;
  engine::MaterialRef HitMat;
  engine::MaterialRef OriginMat;
  engine::Ref<engine::Image> hpBg;                 // the boss bar's images (from HpManager)
  engine::Ref<engine::Image> hpCurrent;
  engine::Ref<engine::Image> hpGradient;
  engine::Ref<engine::Transform> Player;           // "PLayerNow(Clone)", found at run time
  engine::Ref<engine::ParticleSystem> xuliEffect;  // laser charge-up
  engine::Ref<engine::ParticleSystem> shootEffect; // muzzle flash
  engine::Ref<engine::ParticleSystem> skillEffect; // the laser; its parent carries the hit box
  engine::Ref<engine::ParticleSystem> deadEffect;
  engine::Ref<engine::GameObject> ShootTips;       // the marker while the laser charges
  int bulletInitNum = 10;
  std::vector<engine::Ref<engine::Transform>> BulletPool;  // idle shells (a stack)
  bool isDie = false;        // no player found, or the death clip has ended
  bool isSkilling = false;   // the laser runs
  bool CarzyMode = false;    // a shot releases the next move at once (stage 2 above level 50)
  engine::Ref<engine::GameObject> SpownText;
  std::vector<float> BehavioursPro;  // weights of pause, shell, laser, drop
  std::vector<int> BehaviourList;    // the draw list built from them
  float bulletMoveSpeed = 25;
  float behaviourMoveTime = 1;
  int UpdateFrameInterval = 6;       // the bar is refreshed on frames that are multiples of it
  float cantAttackDistance = 120;    // kept ahead of the player
  bool isKeepDistance = true;        // the sprint skill clears and sets it
  float leftLimitHalf = -4;
  float rightLimitHalf = 4;
  float BackLimitHalf = 10;
  float ForwardLimitHalf = -10;
  bool rangMove = false;   // a direction is drawn and its move has not started
  int H = 0;               // 1 right, -1 left
  int V = 0;               // 1 forward, -1 back
  float DoMovePosX = 0;
  float DoMovePosZ = 0;
  bool LockBeaviour = false;
  engine::TweenHandle MoveTween;
  float WaitOne = 1.8f;    // the laser's timings
  float WaitTwo = 0.8f;
  float WaitThree = 0.5f;
  float WaitFour = 0.5f;
  float CurrentBlood = 0;
  float BloodsStage = 1000;  // the full-health reference: the bar, the stages, the clean-screen damage
  engine::Ref<engine::GameObject> Hiteff;  // the skills' hit effect on the tank
  int BossStage = 0;
  float hurt = 10;             // health lost per player bullet (taken at set-up)
  bool isPlayDieAnimation = false;
  bool CanBeHit = true;

  template <class V_> void Fields(V_& v) {
    v("meshRenderer", meshRenderer);
    v("BulletPrefab", BulletPrefab);
    v("LibPrefabs", LibPrefabs);
    v("BulletShootPos", BulletShootPos);
    v("LibPos", LibPos);
    v("animator", animator);
    v("HitMat", HitMat);
    v("OriginMat", OriginMat);
    v("xuliEffect", xuliEffect);
    v("shootEffect", shootEffect);
    v("skillEffect", skillEffect);
    v("deadEffect", deadEffect);
    v("ShootTips", ShootTips);
    v("bulletInitNum", bulletInitNum);
    v("BehavioursPro", BehavioursPro);
    v("bulletMoveSpeed", bulletMoveSpeed);
    v("behaviourMoveTime", behaviourMoveTime);
    v("UpdateFrameInterval", UpdateFrameInterval);
    v("cantAttackDistance", cantAttackDistance);
    v("leftLimitHalf", leftLimitHalf);
    v("rightLimitHalf", rightLimitHalf);
    v("BackLimitHalf", BackLimitHalf);
    v("ForwardLimitHalf", ForwardLimitHalf);
    v("WaitOne", WaitOne);
    v("WaitTwo", WaitTwo);
    v("WaitThree", WaitThree);
    v("WaitFour", WaitFour);
    v("BloodsStage", BloodsStage);
    v("Hiteff", Hiteff);
  }
  template <class V_> static void Methods(V_& v) {
    v("ShootCallBack", &BossTank::ShootCallBack);
    v("ShootCompleteCallBack", &BossTank::ShootCompleteCallBack);
    v("SkillCallBack", &BossTank::SkillCallBack);
    v("BeHitCallBack", &BossTank::BeHitCallBack);
    v("DieCallBack", &BossTank::DieCallBack);
  }

  // Creation: the shell pool.
  void Awake() override;
  // The first frame: the set-up (InitUI, InitBehaviourPro, StartShowAnimation).
  void Start() override;
  // Keep the distance, start drawn moves, refresh the bar.
  void Update() override;
  // The bullet intake.
  void OnCollisionEnter(const engine::Collision& c) override;

  // One hit of the screen-clearing ultimate: a third of the full health.
  void CleanScreenCostHurt();
  // The bar toward the health ratio; the death once no health is left.
  void UpdateUI();
  // The shell pool.
  engine::Transform* GetBullet();
  void RebackBullet(engine::Transform* shell);
  // Animation events.
  void ShootCallBack();
  void ShootCompleteCallBack();
  void SkillCallBack();
  void BeHitCallBack();
  void DieCallBack();
  // A new direction at once (a debug hook).
  void TestClick() { RandomRange(); }

  // The set-up's parts.
  void InitUI();
  void InitBehaviourPro();
  void StartShowAnimation();
  // The weights of stage 1 and stage 2.
  void MiddleBehavioursPro();
  void highBehavioursPro();
  // A direction drawn by the tank's box; the move starts on the next frame.
  void RandomRange();
  void DoMove();
  void moveComplete();
  void ShootAnimation();
  void ShootBullet();
  void Skill();
  void SkillTip();
  void SkillAnimation();
  void DropLib();
  void BeHitAnimation();
  void DieAnimation();
  void DieResetAllBehaviour();
  // The damage number (`big`: the clean screen's) and the health text.
  void CostHPUpdateUI(float hurtValue, bool big);
  engine::Routine UpteHitColor();
  engine::Routine waitForTime(float seconds, std::function<void()> action);
  engine::Routine waitNextMove();
  engine::Routine SkillShoot();
  engine::Routine delayHideEffect();
  engine::Routine EndLast();
  engine::Routine DeadDropDown();

  // The boss root (the tank's grandparent), or the tank's own transform.
  engine::Transform* Root() const;

  static constexpr float kMiddleStage = 0.5f;
  static constexpr float kHighStage = 0.2f;
  static constexpr int kFastLevel = 50;  // above it the later stages speed up

 private:
  void StageChecks();
  void Unlock();  // clears the lock and draws a direction
  void SetLaserBox(bool on);
  void HideEffect(const engine::Ref<engine::ParticleSystem>& effect);
  bool warnedEmptyList_ = false;
  bool died_ = false;  // DieCallBack ran (its steps run once)
  std::vector<engine::Ref<PropObj>> droppedProps_;  // the hazards of the piece falling now
  void PieceLanded();
};

}  // namespace game
