#pragma once
// The monkey (boss number 6), on child 0 of the boss root (tagged
// "BossTank"). It keeps its distance ahead of the player and moves by drawn
// directions inside its box; with each direction it draws a behaviour: a
// pause, a banana that curves in from one side (the side's warning flash
// plays during the move before it), a wall of five rolling buckets, a banana
// pile left on the road, or an eating wind-up that heals it unless the
// player shoots the eating bar empty first. Below 30 % health it uses its
// low-health weights. At no health it retreats: the boss display closes, it
// sways and climbs into the air, raises the reward object and hands the win
// to the player's BossDie.
//
// The clips of its animator raise: "HitR" and "Hit" one of ShootBananaLeft /
// ShootBananaRight, then BananaShootCallBack; "Hit Intro" BucketCreate,
// BucketShoot, BucketShootCallBack; "DropLib" DropLib, DropBananaLibCallBack;
// "WuLa" WulaCallBack; "Eat" EatCallBack; "BeHit" ends with BeHitCallBack;
// "Retreat" raises FailedRun. It keeps no pools: every banana, bucket and
// pile is a new instance, deactivated when done.
#include <deque>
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

class BossMonkey : public engine::Behaviour {
 public:
  std::string BananaPrefab;      // the banana shot
  std::string BucketPrefab;      // one bucket of the wall
  std::string BananaLibPrefab;   // the pile left on the road
  engine::Ref<engine::Transform> ShootRightPos;  // the hands the bananas leave from
  engine::Ref<engine::Transform> ShootLeftPos;
  engine::Ref<engine::Transform> BucketShootPos;  // its world z is the bucket wall's front line
  engine::Ref<engine::Transform> Player;
  engine::Ref<engine::Transform> SkillProgressPos;  // where the eating bar is drawn
  engine::Ref<engine::Animator> animator;
  float cantAttackDistance = 120;
  bool isDie = false;        // no player found, or the retreat has begun
  bool isSkilling = false;   // a template value (never changed here)
  float CurrentBlood = 0;
  float BloodsStage = 0;
  engine::Ref<engine::GameObject> SpownText;
  engine::Ref<engine::Image> hpBg;
  engine::Ref<engine::Image> hpCurrent;
  engine::Ref<engine::Image> hpGradient;
  engine::Ref<engine::Image> BossSkillProgress;  // the eating bar (HpManager's)
  engine::Ref<engine::ParticleSystem> ShootTipPEL;  // the banana's warning flash by side
  engine::Ref<engine::ParticleSystem> ShootTipPER;
  engine::Ref<engine::GameObject> Hiteff;
  int shootDir = 0;              // side of the next banana: 0 or 1
  bool stopFailedRotate = false;  // ends the retreat's sway
  engine::TweenHandle rotateLeft;
  engine::TweenHandle moveRightTw;
  engine::TweenHandle rotateRight;
  engine::TweenHandle moveLeftTw;
  std::deque<engine::Ref<engine::Transform>> bucketQue;  // placed buckets waiting to roll
  std::vector<float> BehavioursPro;         // weights of pause, banana, buckets, pile, eat
  std::vector<float> LowBloodBehavioursPro;  // the same below 30 % health
  std::vector<int> BehaviourList;
  float hurt = 10;
  bool isInitLowBloodPro = false;
  bool isPreEatBananaState = false;  // the wind-up is on: bullets hit the eating bar
  float EatBananaProgressAmount = 400;
  float CurrentEatBananaProgress = 0;
  int WaitEatbananaTime = 4;
  engine::RoutineHandle waitTimeEat;
  int UpdateFrameInterval = 6;
  bool isKeepDistance = true;
  float DoMovePosX = 0;
  float DoMovePosZ = 0;
  float behaviourMoveTime = 1;
  engine::TweenHandle MoveTween;
  bool LockBeaviour = false;
  bool isPlayDieAnimation = false;  // a template value (never set here)
  int behaviour = 0;                // drawn with the next direction
  bool rangMove = false;
  int H = 0;  // 1 left, -1 right
  int V = 0;  // 1 forward (toward lower z), -1 back
  float leftLimitHalf = -4;
  float rightLimitHalf = 4;
  float BackLimitHalf = 10;
  float ForwardLimitHalf = -10;
  int AddBloodAmount = 400;

  template <class V_> void Fields(V_& v) {
    v("BananaPrefab", BananaPrefab);
    v("BucketPrefab", BucketPrefab);
    v("BananaLibPrefab", BananaLibPrefab);
    v("ShootRightPos", ShootRightPos);
    v("ShootLeftPos", ShootLeftPos);
    v("BucketShootPos", BucketShootPos);
    v("SkillProgressPos", SkillProgressPos);
    v("animator", animator);
    v("cantAttackDistance", cantAttackDistance);
    v("isSkilling", isSkilling);
    v("ShootTipPEL", ShootTipPEL);
    v("ShootTipPER", ShootTipPER);
    v("Hiteff", Hiteff);
    v("BehavioursPro", BehavioursPro);
    v("LowBloodBehavioursPro", LowBloodBehavioursPro);
    v("UpdateFrameInterval", UpdateFrameInterval);
    v("behaviourMoveTime", behaviourMoveTime);
    v("isPlayDieAnimation", isPlayDieAnimation);
    v("leftLimitHalf", leftLimitHalf);
    v("rightLimitHalf", rightLimitHalf);
    v("BackLimitHalf", BackLimitHalf);
    v("ForwardLimitHalf", ForwardLimitHalf);
  }
  template <class V_> static void Methods(V_& v) {
    v("ShootBananaLeft", &BossMonkey::ShootBananaLeft);
    v("ShootBananaRight", &BossMonkey::ShootBananaRight);
    v("BananaShootCallBack", &BossMonkey::BananaShootCallBack);
    v("BucketCreate", &BossMonkey::BucketCreate);
    v("BucketShoot", &BossMonkey::BucketShoot);
    v("BucketShootCallBack", &BossMonkey::BucketShootCallBack);
    v("DropLib", &BossMonkey::DropLib);
    v("DropBananaLibCallBack", &BossMonkey::DropBananaLibCallBack);
    v("WulaCallBack", &BossMonkey::WulaCallBack);
    v("EatCallBack", &BossMonkey::EatCallBack);
    v("BeHitCallBack", &BossMonkey::BeHitCallBack);
    v("FailedRun", &BossMonkey::FailedRun);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void CleanScreenCostHurt();
  void UpdateUI();
  // Animation events.
  void ShootBananaLeft();
  void ShootBananaRight();
  void BananaShootCallBack();
  void BucketCreate();
  void BucketShoot();
  void BucketShootCallBack();
  void DropLib();
  void DropBananaLibCallBack();
  void WulaCallBack();
  void EatCallBack();
  void BeHitCallBack();
  void FailedRun();
  void TestClick() { RandomRange(); }

  // The behaviour and the direction of the next move.
  void RandomRange();
  void DoMove();
  void moveComplete();
  // The eating wind-up and what breaks it.
  void WaitTimeEatBanana();
  void costEatBananaProgress(float value);
  void AddHP();
  void UpdateBloodText();
  void CostHPUpdateUI(float hurtValue, bool big);
  // No health left: the retreat's trigger, once.
  void Failed();

  engine::Routine waitForTime(float seconds, std::function<void()> action);
  engine::Routine EatTimer();
  engine::Routine RetreatEnd();

  static constexpr float kLowBlood = 0.3f;

 private:
  engine::Transform* Root() const;
  void Unlock();
  void Flash(int side);
  void ShootBanana(const engine::Ref<engine::Transform>& from, int side);
  void HideEatingBar();
  void PlaceEatingBar();
  void SwayLeft();
  void SwayRight();
  bool warnedEmptyList_ = false;
  bool retreating_ = false;
};

}  // namespace game
