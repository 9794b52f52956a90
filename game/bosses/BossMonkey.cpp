/*
 * Runs the fight as a loop: RandomRange draws a behaviour and a direction, FollowPlayer in Update
 * starts the move, and the end of that tween calls moveComplete, which starts the behaviour. Each
 * behaviour ends in Unlock, reached from a timer or an animation event, and Unlock draws again; a
 * path that skips it leaves the monkey standing. OnCollisionEnter and CleanScreenCostHurt lower
 * the health or, during the eating wind-up, the eating bar. Neither of them starts the retreat:
 * UpdateUI finds the health used up and calls Failed, whose animation raises FailedRun and then
 * the closing routine.
 */
#include "game/bosses/BossMonkey.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui_rect.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossMonkeyBucket.h"
#include "game/bosses/BossMonkeyBullet.h"
#include "game/bosses/HpManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"

namespace game {

ENGINE_REGISTER(BossMonkey)

namespace {

const engine::Color kNormalNumber{1, 1, 1, 1};
const engine::Color kHealNumber{0, 1, 0, 1};

engine::GameObject* Spawn(const std::string& path, const char* what) { return bossfight::Spawn(path, "BossMonkey", what); }

}  // namespace

// FollowPlayer moves the root on z while the tweens here move this child in local space, so
// keeping the distance and the drawn moves do not overwrite each other.
engine::Transform* BossMonkey::Root() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent : transform();
}

// ---- creation and set-up ---------------------------------------------------------

void BossMonkey::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void BossMonkey::Start() {
  const DataCtrl& data = DataCtrl::Instance();
  // Without a row the health keeps its 0, which UpdateUI takes as death.
  if (const MonkeyBossDataStruct* row =
          bossfight::Row(data.MonkeyBossData, data.MonkeyBossdefeatCount, "MonkeyBossdefeatCount")) {
    EatBananaProgressAmount = CurrentEatBananaProgress = static_cast<float>(row->hitEatBananaHP);
    // Both start equal, so the bar is full even on a retry: a sumHP of 1000 then gives 300 for
    // both, and the low-health weights begin below 90.
    CurrentBlood = BloodsStage = bossfight::StartBlood(row->sumHP);
    AddBloodAmount = row->eatBananaAddHP;
    WaitEatbananaTime = row->eatBananaTime;
  }
  if (GameManager* run = GameManager::_instance) hurt = static_cast<float>(run->UseSkillReduceBossHp());
  // Weights 0.5, 0.25, 0.25 give 50 zeros, 25 ones and 25 twos, so an entry's index in the weights
  // is the behaviour's number.
  bossfight::BuildDrawList(BehavioursPro, BehavioursPro.size(), BehaviourList);
  bossfight::TakeBossBar(hpBg, hpCurrent, hpGradient);
  if (HpManager* hp = HpManager::_instance) BossSkillProgress = hp->BossSkillProgress;
  SpownText = engine::Find(bossfight::kSpownText);
  UpdateBloodText();
  if (GameManager* run = GameManager::_instance) cantAttackDistance = run->cantAttackDistance;
  // The first draw waits 2 seconds, and the distance is read again then, so a value the run
  // controller changed meanwhile counts.
  StartRoutine("waitForTime", waitForTime(2, [this] {
    RandomRange();
    if (GameManager* run = GameManager::_instance) cantAttackDistance = run->cantAttackDistance;
  }));
}

// ---- every frame -----------------------------------------------------------------

void BossMonkey::Update() {
  // Both flags are needed to stop here; with isDie alone the bars still drain and a missing player
  // is still looked up.
  if (isDie && isSkilling) return;
  bossfight::FollowPlayer(*this, Root());
  // Death is noticed here too, so the retreat can start some frames after the health reaches 0.
  if (bossfight::EveryNthFrame(UpdateFrameInterval)) UpdateUI();
}

void BossMonkey::Flash(int side) { bossfight::PlayEffect(side == 0 ? ShootTipPEL : ShootTipPER); }

void BossMonkey::RandomRange() {
  behaviour = bossfight::Draw(BehaviourList, "BossMonkey", warnedEmptyList_);
  if (behaviour == 1) {
    shootDir = engine::Random::Range(0, 2);
    Flash(shootDir);  // the player sees the side during the move before the shot
  }
  // (H, V) with the monkey's meaning (H 1 left, V 1 forward): it never moves
  // further out along an axis on which it is out.
  static constexpr bossfight::DirectionRows kRows = {
      {{-1, 0}, {0, 1}, {-1, 1}},    // left and back
      {{-1, 0}, {0, -1}, {-1, -1}},  // left and forward
      {{0, 1}, {-1, 0}, {0, -1}},    // left
      {{1, 0}, {0, 1}, {1, 1}},      // right and back
      {{1, 0}, {0, -1}, {1, -1}},    // right and forward
      {{1, 0}, {0, 1}, {0, -1}},     // right
      {{0, 1}, {-1, 1}, {1, 1}},     // back
      {{0, -1}, {-1, -1}, {1, -1}},  // forward
  };
  // With the default limits, local x -5 and z 3 is out on the left only, so a drawn 1 gives H -1,
  // V 0: a move back to the right.
  bossfight::DrawDirection(transform()->localPosition(), {leftLimitHalf, rightLimitHalf, BackLimitHalf, ForwardLimitHalf},
                           kRows, H, V);
  // FollowPlayer calls DoMove and clears this flag, but only while a player is known; until then
  // the move stays pending.
  rangMove = true;
}

void BossMonkey::DoMove() {
  if (H == 0 && V == 0) return;
  // An axis whose part is 0 keeps the target of its last move, which is why both targets are
  // members and not locals.
  const engine::Vector3 p = transform()->localPosition();
  // The offset is drawn from the room left on that side: from x 1 with the limit -4 it lies
  // between -5 and 0, so the target stays between -4 and 1.
  if (H == 1) DoMovePosX = p.x + engine::Random::Range(leftLimitHalf - p.x, 0.0f);
  if (H == -1) DoMovePosX = p.x + engine::Random::Range(0.0f, rightLimitHalf - p.x);
  if (V == 1) DoMovePosZ = p.z + engine::Random::Range(ForwardLimitHalf - p.z, 0.0f);
  if (V == -1) DoMovePosZ = p.z + engine::Random::Range(0.0f, BackLimitHalf - p.z);
  MoveTween = engine::Tween::LocalMove(transform(), {DoMovePosX, p.y, DoMovePosZ}, behaviourMoveTime)
                  .OnComplete([this] {
                    LockBeaviour = false;
                    moveComplete();
                  });
}

void BossMonkey::moveComplete() {
  if (isDie || isPlayDieAnimation || LockBeaviour) return;
  // The number comes from the length of the weights, so a sixth entry could draw 5, which no case
  // handles.
  if (behaviour < 0 || behaviour > 4) return;  // stands for the rest of the fight
  LockBeaviour = true;
  switch (behaviour) {
    case 0: StartRoutine("waitForTime", waitForTime(1, [this] { Unlock(); })); break;
    case 1:
      Flash(shootDir);
      // The second flash leads the throw by 0.2 seconds. The clip's events then launch the banana
      // and call BananaShootCallBack to go on.
      StartRoutine("waitForTime", waitForTime(0.2f, [this] {
        if (animator) animator->SetTrigger(shootDir == 0 ? "HitR" : "Hit");
      }));
      break;
    case 2:
      if (animator) animator->SetTrigger("Hit Intro");
      // This goes past the default back limit of 10; BucketShootCallBack brings z back to 0 before
      // the next draw.
      MoveTween = engine::Tween::LocalMoveZ(transform(), 35, 0.5f);  // backs off to throw
      break;
    case 3:
      if (animator) animator->SetTrigger("DropLib");
      break;
    default: WaitTimeEatBanana(); break;
  }
}

void BossMonkey::Unlock() {
  LockBeaviour = false;
  RandomRange();
}

engine::Routine BossMonkey::waitForTime(float seconds, std::function<void()> action) {
  return bossfight::After(seconds, std::move(action));
}

// ---- bananas, buckets, piles -------------------------------------------------------

void BossMonkey::ShootBanana(const engine::Ref<engine::Transform>& from, int side) {
  engine::GameObject* banana = Spawn(BananaPrefab, "banana");
  if (!banana) return;
  if (from) banana->transform()->SetPosition(from->position());
  // The run controller's present distance is preferred; the member is only the stand-by when there
  // is no controller.
  const float distance = GameManager::_instance ? GameManager::_instance->cantAttackDistance : cantAttackDistance;
  if (auto* b = banana->GetComponent<BossMonkeyBullet>())
    b->Shoot(static_cast<BossMonkeyBullet::ShootDir>(side), distance, transform()->localPosition().x);
}

// The event names and the sides cross: the left event uses the right hand and ShootDir::Right.
// Hand and side must change together, or the banana starts at one hand and flies the other side's
// path.
void BossMonkey::ShootBananaLeft() { ShootBanana(ShootRightPos, static_cast<int>(BossMonkeyBullet::ShootDir::Right)); }
void BossMonkey::ShootBananaRight() { ShootBanana(ShootLeftPos, static_cast<int>(BossMonkeyBullet::ShootDir::Left)); }
void BossMonkey::BananaShootCallBack() { Unlock(); }

void BossMonkey::BucketCreate() {
  engine::GameObject* buckets[5] = {};
  // All five are made before any is placed or queued, so a failed copy adds nothing for
  // BucketShoot to roll.
  for (auto& b : buckets)
    if (!(b = Spawn(BucketPrefab, "bucket"))) return;
  float h = 1;
  // The spacing follows the model's height from the first child's mesh, in local units without
  // scale; 1 is used when there is no such mesh.
  if (buckets[0]->transform()->childCount() > 0)
    if (auto* mesh = buckets[0]->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
      h = mesh->localBounds().size().y;
  const float z0 = BucketShootPos ? BucketShootPos->position().z : transform()->position().z;
  // An arrow pointing at the player: the middle bucket furthest toward it.
  // Per bucket: x in h, and the range of its distance before the front line in h.
  static constexpr float kPlace[5][3] = {{0, 2, 6}, {1, 1, 3}, {2, 0, 1}, {-1, 1, 3}, {-2, 0, 1}};
  for (int i = 0; i < 5; ++i) {
    // With h 2 the middle bucket stands at x 0, 4 to 12 before the line, and the outermost at x 4
    // and -4, 0 to 2 before it.
    const float z = z0 - engine::Random::Range(kPlace[i][1] * h, kPlace[i][2] * h);
    buckets[i]->transform()->SetPosition({kPlace[i][0] * h, 0, z});
    bucketQue.emplace_back(buckets[i]->transform());
  }
}

void BossMonkey::BucketShoot() {
  // Takes at most one wall's worth; a bucket destroyed while waiting is dropped from the queue and
  // skipped.
  for (int i = 0; i < 5 && !bucketQue.empty(); ++i) {
    engine::Ref<engine::Transform> t = bucketQue.front();
    bucketQue.pop_front();
    if (!t) continue;
    if (auto* bucket = t->gameObject()->GetComponent<BossMonkeyBucket>()) {
      if (!bucket->player) bucket->player = bossfight::FindPlayer();
      bucket->Move = true;
    }
  }
}

void BossMonkey::BucketShootCallBack() {
  // The next draw waits for the return, so the new move starts from z 0.
  MoveTween = engine::Tween::LocalMoveZ(transform(), 0, 0.5f).OnComplete([this] { Unlock(); });
}

void BossMonkey::DropLib() {
  if (engine::GameObject* pile = Spawn(BananaLibPrefab, "banana-pile")) pile->transform()->SetPosition(transform()->position());
}

void BossMonkey::DropBananaLibCallBack() { Unlock(); }

// ---- eating ----------------------------------------------------------------------

void BossMonkey::WaitTimeEatBanana() {
  // Refilled each time, as the last wind-up may have emptied it.
  CurrentEatBananaProgress = EatBananaProgressAmount;
  if (animator) animator->SetTrigger("WuLa");
  // The time runs from here, while bullets count against the bar only after WulaCallBack, so the
  // player has less than the full eatBananaTime.
  waitTimeEat = StartRoutine("EatTimer", EatTimer());
}

engine::Routine BossMonkey::EatTimer() {
  co_await engine::WaitSeconds(static_cast<float>(WaitEatbananaTime));
  // The healing itself comes later, from the clip's EatCallBack.
  if (animator) animator->SetTrigger("Eat");
  HideEatingBar();
  isPreEatBananaState = false;
}

void BossMonkey::HideEatingBar() {
  if (BossSkillProgress) BossSkillProgress->gameObject()->SetActive(false);
}

void BossMonkey::WulaCallBack() {
  isPreEatBananaState = true;
  if (BossSkillProgress) {
    BossSkillProgress->gameObject()->SetActive(true);
    BossSkillProgress->SetFillAmount(EatBananaProgressAmount == 0 ? 0 : CurrentEatBananaProgress / EatBananaProgressAmount);
  }
}

void BossMonkey::costEatBananaProgress(float value) {
  CurrentEatBananaProgress -= value;
  // With an amount of 400 and hits of 10 the 40th breaks the wind-up. BeHitCallBack then resumes
  // the loop in place of EatCallBack, so nothing is healed.
  if (CurrentEatBananaProgress <= 0) {
    CurrentEatBananaProgress = 0;
    isPreEatBananaState = false;
    HideEatingBar();
    if (animator) animator->SetTrigger("BeHit");
    // A handle with id 0 was never started. Left running, the timer would still trigger "Eat"
    // after the break.
    if (waitTimeEat.id() != 0) StopRoutine(waitTimeEat);  // it does not eat
  }
  if (BossSkillProgress)
    BossSkillProgress->SetFillAmount(EatBananaProgressAmount == 0 ? 0 : CurrentEatBananaProgress / EatBananaProgressAmount);
}

void BossMonkey::BeHitCallBack() { Unlock(); }

void BossMonkey::EatCallBack() {
  Unlock();
  AddHP();
}

void BossMonkey::AddHP() {
  CurrentBlood += static_cast<float>(AddBloodAmount);  // no upper limit: the bar then stays full
  bossfight::DamageNumber(transform()->position(), "+" + std::to_string(AddBloodAmount), /*big=*/true, &kHealNumber,
                          SpownText);
  UpdateBloodText();
}

void BossMonkey::UpdateBloodText() {
  // The last hit can take the health below 0; the text stops at 0.
  if (HpManager* hp = HpManager::_instance) hp->ShowBossHpText(std::max(CurrentBlood, 0.0f));
}

void BossMonkey::PlaceEatingBar() {
  engine::Camera* camera = engine::Camera::main();
  if (!BossSkillProgress || !SkillProgressPos || !camera) return;
  // Viewport parts become reference points, so the screen's middle (0.5, 0.5) is (375, 667) before
  // the mapping to the parent.
  const engine::Vector3 vp = camera->WorldToViewportPoint(SkillProgressPos->position());
  engine::Transform* parent = BossSkillProgress->transform()->parent();
  if (auto* rt = BossSkillProgress->gameObject()->GetComponent<engine::RectTransform>())
    rt->SetAnchoredPosition(bossfight::ReferencePoint(parent ? parent->gameObject() : nullptr,
                                                      {vp.x * bossfight::kReferenceWidth, vp.y * bossfight::kReferenceHeight}));
}

// ---- damage ----------------------------------------------------------------------

void BossMonkey::OnCollisionEnter(const engine::Collision& c) {
  if (!bossfight::IsBulletContact(c)) return;
  if (CurrentBlood <= 0 || isPlayDieAnimation) return;
  // Tested before this hit's damage: with a full health of 1000, a hit from 320 to 270 changes
  // nothing yet, and the next bullet switches the weights.
  if (!isInitLowBloodPro && BloodsStage != 0 && CurrentBlood / BloodsStage < kLowBlood) {
    isInitLowBloodPro = true;  // once: healing does not switch back
    bossfight::BuildDrawList(LowBloodBehavioursPro, LowBloodBehavioursPro.size(), BehaviourList);
  }
  const float now = bossfight::BulletDamageNow(hurt);
  if (isPreEatBananaState) costEatBananaProgress(now);
  else CurrentBlood -= hurt;
  CostHPUpdateUI(now, false);
}

void BossMonkey::CleanScreenCostHurt() {
  if (isPreEatBananaState) {
    const float all = EatBananaProgressAmount;
    // The full amount is at least what is left, so one call empties the bar whatever was shot off
    // before.
    costEatBananaProgress(all);  // always breaks the wind-up
    CostHPUpdateUI(all, true);
    return;
  }
  // A third of the starting health, not of what is left: 900 loses 300 each time.
  const float chunk = BloodsStage / 3;
  CurrentBlood -= chunk;
  CostHPUpdateUI(chunk, true);
}

void BossMonkey::CostHPUpdateUI(float hurtValue, bool big) {
  // During the wind-up the hit went to the eating bar, so the health text has not changed.
  if (!isPreEatBananaState) UpdateBloodText();
  bossfight::HitNumber(transform()->position(), hurtValue, big, &kNormalNumber, SpownText);
}

void BossMonkey::UpdateUI() {
  if (CurrentBlood > 0) {
    bossfight::BarStep(hpCurrent.get(), hpGradient.get(), BloodsStage == 0 ? 0.0f : CurrentBlood / BloodsStage);
    if (isPreEatBananaState) PlaceEatingBar();
    return;
  }
  bossfight::BarStep(hpCurrent.get(), hpGradient.get(), 0);
  HideEatingBar();
  isPreEatBananaState = false;
  // Stopped so that the timer cannot trigger "Eat" during the retreat.
  if (waitTimeEat.id() != 0) StopRoutine(waitTimeEat);
  Failed();
}

// ---- the retreat -----------------------------------------------------------------

void BossMonkey::Failed() {
  // UpdateUI keeps calling this at no health; the flag lets the trigger and the closing of the
  // display happen once.
  if (isDie) return;
  isDie = true;
  if (animator) animator->SetTrigger("Retreat");
  // As the other deaths: the boss display closes and the player is protected
  // until the win.
  if (HpManager* hp = HpManager::_instance) hp->BossDieUI();
}

// SwayLeft and SwayRight start each other every 0.5 seconds until stopFailedRotate is set.
void BossMonkey::SwayLeft() {
  if (stopFailedRotate) return;
  rotateLeft = engine::Tween::LocalRotate(transform(), {0, 180, 30}, 0.5f).OnComplete([this] { SwayRight(); });
  moveLeftTw = engine::Tween::LocalMoveX(transform(), -4, 0.5f);
}

void BossMonkey::SwayRight() {
  if (stopFailedRotate) return;
  rotateRight = engine::Tween::LocalRotate(transform(), {0, 180, -30}, 0.5f).OnComplete([this] { SwayLeft(); });
  moveRightTw = engine::Tween::LocalMoveX(transform(), 4, 0.5f);
}

void BossMonkey::FailedRun() {
  isDie = true;
  // A repeated animation event must not start a second climb and a second win.
  if (retreating_) return;
  retreating_ = true;
  SwayLeft();
  engine::Tween::MoveY(transform(), engine::Random::Range(35.0f, 65.0f), 3).OnComplete([this] {
    // Set before the tweens are killed, so a sway callback that still runs starts no new pair.
    stopFailedRotate = true;
    rotateLeft.Kill();
    moveRightTw.Kill();
    rotateRight.Kill();
    moveLeftTw.Kill();
    StartRoutine("RetreatEnd", RetreatEnd());
  });
}

// The reward appears 0.5 seconds after the climb and the win follows 9 seconds later; the object
// is switched off last, once both are handed over.
engine::Routine BossMonkey::RetreatEnd() {
  co_await engine::WaitSeconds(0.5f);
  if (GameManager* run = GameManager::_instance) run->ShowBossEnd_PigOrDiamed();
  co_await engine::WaitSeconds(9.0f);
  if (CarMove* player = CarMove::_instance) player->BossDie();
  gameObject()->SetActive(false);
}

}  // namespace game
