#pragma once
// The gold pig (boss number 1), on child 0 of the boss root (tagged
// "BossTank"). The money boss of the ground family: every bullet that hits
// it pays a coin into the run's counter, it throws coin blocks ("FuDai")
// that carry their own health, and a 30 s countdown on the device clock
// limits the fight: once it has run out the pig turns and runs off down the
// road, and the level is won all the same. It keeps its distance ahead of the
// player and moves by drawn directions like the tank; every fifth move forces
// a shot, in burst mode a burst of 3 or 4 double shots, each followed by one
// (often quick) move to the box's edge.
//
// The clips of its animator raise ShootCallBack and ShootPigCallBack during
// "Hit" and ShootCompleteCallBack at its end; "Behit" ends with
// BeHitCallBack and "Die" with DieCallBack.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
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

class BossPig : public engine::Behaviour {
 public:
  static engine::Instance<BossPig> Instance;

  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::string BulletPrefab;                       // the coin block
  std::string HitEffectPrefab;                    // the coin burst of a hit
  engine::Ref<engine::Transform> BulletShootPos;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Image> hpBg;
  engine::Ref<engine::Image> hpCurrent;
  engine::Ref<engine::Image> hpGradient;
  engine::Ref<engine::Transform> Player;
  engine::Ref<engine::GameObject> SpownText;
  engine::MaterialRef HitMat;
  engine::MaterialRef OriginMat;
  bool CarzyMode = true;  // burst shooting: 3 or 4 double shots, targets at the box's edges
  std::vector<engine::Ref<engine::Transform>> HitEffectPool;  // idle coin bursts (a stack)
  std::vector<engine::Ref<engine::Transform>> PigBulletPool;  // idle coin blocks (a stack)
  bool isDie = false;     // no player found, or the death clip has ended: no per-frame work
  engine::Vector3 pigBulletSize{1, 1, 1};  // the coin block's mesh size; its z spaces a burst
  engine::Ref<engine::Text> BossRunAwayCountDownText;
  engine::Ref<engine::Text> BossRunAwayTipText;
  engine::Ref<engine::Text> CountDownAnimationText;
  engine::Vector3 meshSizeHalf{0.5f, 0.5f, 0.5f};  // half the model's mesh size
  int runAwayCountDown = 30;
  std::chrono::system_clock::time_point EndTime;  // on the device clock
  int UpdateFrameInterval = 6;
  int UpdateTimeUIFrameInterval = 25;
  int MovedCount = 0;   // moves since the last forced shot
  int ShootCount = 0;   // shots left in the current burst
  float leftLimitHalf = -3;
  float rightLimitHalf = 3;
  float BackLimitHalf = 3;
  float ForwardLimitHalf = -10;
  float moveSpeed = 80;  // the coin blocks' speed (the row's bulletSpeed)
  int MoveShootCcunt = 5;
  int shootType = 0;     // 1: this move of a burst is a quick one
  bool StopGame = false; // the run-away has begun
  float CurrentBlood = 0;
  float BloodsStage = 1000;
  std::vector<float> BehavioursPro;  // weights of pause and shot
  std::vector<int> BehaviourList;
  float cantAttackDistance = 120;
  bool isKeepDistance = true;
  bool rangMove = false;
  int H = 0;
  int V = 0;
  float DoMovePosX = 0;
  float DoMovePosZ = 0;
  bool LockBeaviour = false;
  engine::TweenHandle MoveTween;
  bool isPlayDieAnimation = false;
  bool CanBeHit = true;
  float hurt = 10;
  engine::Ref<engine::GameObject> Hiteff;

  template <class V_> void Fields(V_& v) {
    v("meshRenderer", meshRenderer);
    v("BulletPrefab", BulletPrefab);
    v("HitEffectPrefab", HitEffectPrefab);
    v("BulletShootPos", BulletShootPos);
    v("animator", animator);
    v("HitMat", HitMat);
    v("OriginMat", OriginMat);
    v("CarzyMode", CarzyMode);
    v("runAwayCountDown", runAwayCountDown);
    v("UpdateFrameInterval", UpdateFrameInterval);
    v("UpdateTimeUIFrameInterval", UpdateTimeUIFrameInterval);
    v("leftLimitHalf", leftLimitHalf);
    v("rightLimitHalf", rightLimitHalf);
    v("BackLimitHalf", BackLimitHalf);
    v("ForwardLimitHalf", ForwardLimitHalf);
    v("moveSpeed", moveSpeed);
    v("MoveShootCcunt", MoveShootCcunt);
    v("BloodsStage", BloodsStage);
    v("BehavioursPro", BehavioursPro);
    v("cantAttackDistance", cantAttackDistance);
    v("Hiteff", Hiteff);
  }
  template <class V_> static void Methods(V_& v) {
    v("ShootCallBack", &BossPig::ShootCallBack);
    v("ShootPigCallBack", &BossPig::ShootPigCallBack);
    v("ShootCompleteCallBack", &BossPig::ShootCompleteCallBack);
    v("BeHitCallBack", &BossPig::BeHitCallBack);
    v("DieCallBack", &BossPig::DieCallBack);
  }

  // Creation: the pools of coin bursts (20) and coin blocks (10).
  void Awake() override;
  // The first frame: health, bar, countdown, draw list; the first move 2 s later.
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void CleanScreenCostHurt();
  void UpdateUI();
  engine::Transform* GetBullet();
  void RebackBullet(engine::Transform* block);
  engine::Transform* GetEffect();
  void RebackEffect(engine::Transform* burst);
  void ShootCallBack();
  void ShootPigCallBack();
  void ShootCompleteCallBack();
  void BeHitCallBack();
  void DieCallBack();
  void TestClick() { RandomRange(); }

  void RandomRange();
  void DoMove();
  void moveComplete();
  void ShootPig();
  void BeHitAnimation();
  void DieAnimation();
  void CostHPUpdateUI(float hurtValue, bool big);
  // The countdown step (every 25th frame).
  void UpdateTimeUI();
  // The run-away, once.
  void BossStopGameOver();
  // "mm:ss" of a remaining span (its sign dropped).
  static std::string CountdownText(std::chrono::milliseconds remaining);
  // The seconds component of a span (-59..59, truncated toward zero).
  static int SecondsComponent(std::chrono::milliseconds remaining);

  engine::Routine UpteHitColor();
  engine::Routine waitForTime(float seconds, std::function<void()> action);
  engine::Routine DeathSteps();

  static constexpr int kInitialBursts = 20;
  static constexpr int kInitialBlocks = 10;
  static constexpr float kInitialBlockHp = 5;
  static constexpr int kDeathBricks = 10;

 private:
  engine::Transform* Root() const;
  void Unlock();
  void Brick();  // a gold brick at the pig and one coin
  void ShowCountdown(bool on);
  void Pulse();
  engine::Transform* MakeBlock(engine::GameObject* tpl);
  bool warnedEmptyList_ = false;
  bool died_ = false;
  bool runAway_ = false;
};

}  // namespace game
