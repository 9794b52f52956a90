/*
 * Runs the gold pig's fight as a loop of drawn moves, pauses and shots. Awake fills the pools;
 * Start reads health and speed, starts the countdown and times the first draw. RandomRange picks a
 * direction, DoMove tweens to a target and moveComplete pauses or shoots. LockBeaviour spans a
 * pause or a shot and is released in Unlock, which draws again, so a locked step has to reach it.
 * Update polls the health bar and the clock, and these polls, not the hits, start the death or the
 * run-away.
 */
#include "game/bosses/BossPig.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossPigBullet.h"
#include "game/bosses/BossPigHitEffect.h"
#include "game/bosses/HpManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/run/RoadObjects.h"
#include "game/run/MoneyLib.h"

namespace game {

engine::Instance<BossPig> BossPig::Instance;

ENGINE_REGISTER(BossPig)

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 0.92f, 0.016f, 1};

// The size is in the mesh's local space, without the object's scale. A missing object or renderer
// gives {1, 1, 1}.
engine::Vector3 MeshSize(const engine::GameObject* go) {
  if (go)
    if (auto* mesh = go->GetComponent<engine::MeshRenderer>()) return mesh->localBounds().size();
  return {1, 1, 1};
}

}  // namespace

// Update hands the parent to FollowPlayer while DoMove tweens this object's local position, so the
// two motions add up instead of overwriting each other.
engine::Transform* BossPig::Root() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent : transform();
}

// ---- creation and set-up ---------------------------------------------------------

engine::Transform* BossPig::MakeBlock(engine::GameObject* tpl) {
  engine::GameObject* block = engine::Instantiate(tpl);
  block->SetActive(false);
  // BossPigBullet::Move looks this component up at launch and replaces the starting value with the
  // row's hit points when there is a row.
  if (!block->GetComponent<MoneyLib>()) block->AddComponent<MoneyLib>()->MoneyHp = kInitialBlockHp;
  return block->transform();
}

void BossPig::Awake() {
  Instance = this;
  // Room for 8 more than the first fill, as copies made when a pool runs dry join it on their
  // return.
  HitEffectPool.reserve(kInitialBursts + 8);
  PigBulletPool.reserve(kInitialBlocks + 8);
  if (engine::GameObject* burst = HitEffectPrefab.empty() ? nullptr : engine::Resources::Load(HitEffectPrefab))
    for (int i = 0; i < kInitialBursts; ++i) {
      engine::GameObject* copy = engine::Instantiate(burst);
      copy->SetActive(false);
      HitEffectPool.push_back(copy->transform());
    }
  else
    engine::log::Warn("BossPig: no coin-burst template \"" + HitEffectPrefab + "\"");
  if (engine::GameObject* block = BulletPrefab.empty() ? nullptr : engine::Resources::Load(BulletPrefab)) {
    for (int i = 0; i < kInitialBlocks; ++i) PigBulletPool.push_back(MakeBlock(block));
    pigBulletSize = MeshSize(block);
  } else {
    engine::log::Warn("BossPig: no coin-block template \"" + BulletPrefab + "\"");
  }
}

void BossPig::Start() {
  if (transform()->childCount() > 0) meshSizeHalf = MeshSize(transform()->GetChild(0)->gameObject()) * 0.5f;
  if (GameManager* run = GameManager::_instance) cantAttackDistance = run->cantAttackDistance;
  const DataCtrl& data = DataCtrl::Instance();
  // The defeat count selects the row. Without one, health falls back to BloodsStage and moveSpeed
  // keeps its set value.
  if (const PigBossDataStruct* row = bossfight::Row(data.PigBossData, data.PigBossdefeatCount, "PigBossdefeatCount")) {
    CurrentBlood = bossfight::StartBlood(row->sumHP);
    moveSpeed = static_cast<float>(row->bulletSpeed);
  } else {
    CurrentBlood = BloodsStage;
  }
  if (!animator) animator = GetComponent<engine::Animator>();
  bossfight::TakeBossBar(hpBg, hpCurrent, hpGradient);
  if (HpManager* hp = HpManager::_instance) {
    BossRunAwayCountDownText = hp->BossRunAwayCountDownText;
    BossRunAwayTipText = hp->BossRunAwayTipText;
    CountDownAnimationText = hp->BossRunAwayCountDownAnimationText;
    hp->ShowBossHpText(CurrentBlood);
  }
  ShowCountdown(true);
  // An absolute end time: UpdateTimeUI subtracts the clock from it, so frame rate and skipped
  // frames do not stretch the countdown.
  EndTime = engine::DeviceClock::Now() + std::chrono::seconds(runAwayCountDown);
  if (GameManager* run = GameManager::_instance) hurt = static_cast<float>(run->UseSkillReduceBossHp());
  SpownText = engine::Find(bossfight::kSpownText);
  // Index 0 of the weights means a pause and index 1 a shot, as moveComplete reads them.
  bossfight::BuildDrawList(BehavioursPro, BehavioursPro.size(), BehaviourList);
  StartRoutine("waitForTime", waitForTime(2, [this] { RandomRange(); }));
}

void BossPig::ShowCountdown(bool on) {
  if (BossRunAwayCountDownText) BossRunAwayCountDownText->gameObject()->SetActive(on);
  if (BossRunAwayTipText) BossRunAwayTipText->gameObject()->SetActive(on);
}

// ---- every frame -----------------------------------------------------------------

void BossPig::Update() {
  if (isDie) return;
  bossfight::FollowPlayer(*this, Root());
  if (isDie) return;  // no player: the pig does not look again
  // By default the health is polled every 6th frame and the clock every 25th, so a death can start
  // a few frames after the hit that emptied the health.
  if (bossfight::EveryNthFrame(UpdateFrameInterval)) UpdateUI();
  if (bossfight::EveryNthFrame(UpdateTimeUIFrameInterval)) UpdateTimeUI();
}

// Picks the signs H and V from the row for the pig's place against the four limits. It only raises
// rangMove; the tween itself starts in DoMove.
void BossPig::RandomRange() {
  // A pig at a side always turns toward the middle.
  static constexpr bossfight::DirectionRows kRows = {
      {{1, -1}, {1, -1}, {1, -1}},   // left and back
      {{1, -1}, {1, -1}, {1, -1}},   // left and forward
      {{1, -1}, {1, 0}, {1, 1}},     // left
      {{-1, 1}, {-1, 1}, {-1, 1}},   // right and back
      {{-1, 1}, {-1, 1}, {-1, 1}},   // right and forward
      {{-1, -1}, {-1, 0}, {-1, 1}},  // right
      {{0, -1}, {0, -1}, {0, -1}},   // back
      {{0, 1}, {0, 1}, {0, 1}},      // forward
  };
  bossfight::DrawDirection(transform()->localPosition(), {leftLimitHalf, rightLimitHalf, BackLimitHalf, ForwardLimitHalf},
                           kRows, H, V);
  rangMove = true;
}

void BossPig::DoMove() {
  // Catches a move still asked for after the run-away began, which would compete with its tweens
  // for the position.
  if (StopGame) {
    MoveTween.Kill();
    return;
  }
  // The targets do not depend on the pig's position.
  const float hz = meshSizeHalf.z;
  // With the default half depth of 0.5, V = 1 gives a z between -0.8 and -10 and V = -1 one
  // between -0.8 and -30. An axis whose sign is 0 keeps the target of an earlier move.
  if (V == 1) DoMovePosZ = engine::Random::Range(-0.3f - hz, -10.0f);
  if (V == -1) DoMovePosZ = engine::Random::Range(-0.3f - hz, -30.0f);
  if (H == 1) DoMovePosX = CarzyMode ? 8.0f : engine::Random::Range(2.0f, 8.0f);
  if (H == -1) DoMovePosX = CarzyMode ? -8.0f : engine::Random::Range(-2.0f, -8.0f);
  float duration = engine::Random::Range(0.7f, 1.5f);
  // ShootCount is above 0 between the shots of a burst. There a move has an even chance of being
  // cut to 0.5 s, since Range(0, 2) yields 0 or 1.
  if (ShootCount > 0 && CarzyMode) {
    shootType = engine::Random::Range(0, 2);
    if (shootType == 1) duration = 0.5f;
  }
  const engine::Vector3 p = transform()->localPosition();
  // MovedCount goes up before moveComplete reads it, so with MoveShootCcunt at 5 it is the fifth
  // finished move that forces a shot.
  MoveTween = engine::Tween::LocalMove(transform(), {DoMovePosX, p.y, DoMovePosZ}, duration).OnComplete([this] {
    ++MovedCount;
    moveComplete();
  });
}

// Decides what follows a finished move: below MoveShootCcunt the draw list chooses, from there on
// a shot is forced. While locked it does nothing, because the running pause or shot asks for the
// next move itself.
void BossPig::moveComplete() {
  if (isDie || LockBeaviour) return;
  const int b = bossfight::Draw(BehaviourList, "BossPig", warnedEmptyList_);
  if (MovedCount < MoveShootCcunt) {
    if (b == 0) {
      LockBeaviour = true;
      StartRoutine("waitForTime", waitForTime(1, [this] { Unlock(); }));
    } else if (b == 1) {
      // A shot drawn from the list: it takes no part in the burst counting.
      LockBeaviour = true;
      // The clip's events launch the blocks and release the lock, so nothing more is started here.
      if (!isPlayDieAnimation && animator) animator->SetTrigger("Hit");
    }
    return;
  }
  // A forced shot.
  if (!CarzyMode) MovedCount = 0;
  else if (ShootCount == 0) ShootCount = engine::Random::Range(3, 5);
  LockBeaviour = true;
  if (!isPlayDieAnimation && animator) animator->SetTrigger("Hit");
  if (CarzyMode) {
    --ShootCount;
    if (ShootCount <= 0) {
      ShootCount = 0;
      MovedCount = 0;
    }
  }
}

void BossPig::Unlock() {
  LockBeaviour = false;
  RandomRange();
}

engine::Routine BossPig::waitForTime(float seconds, std::function<void()> action) {
  return bossfight::After(seconds, std::move(action));
}

// ---- shots -----------------------------------------------------------------------

void BossPig::ShootCallBack() {
  ShootPig();
  // In CarzyMode the next move starts during the clip; otherwise ShootCompleteCallBack unlocks at
  // its end.
  if (CarzyMode) Unlock();
}

void BossPig::ShootPigCallBack() {
  // A second launch from the same clip, which makes a CarzyMode shot a double one.
  if (CarzyMode) ShootPig();
}

void BossPig::ShootCompleteCallBack() {
  if (!CarzyMode) Unlock();
}

void BossPig::ShootPig() {
  engine::Transform* block = GetBullet();
  if (!block) return;
  engine::Vector3 at = BulletShootPos ? BulletShootPos->position() : transform()->position();
  // moveComplete has already lowered ShootCount, so a burst of 3 uses 2, 1 and 0: with a block 4
  // deep the offsets toward the player are 8, 4 and 0. Outside a burst ShootCount is 0 and the
  // block starts at the shooting point.
  at.z -= pigBulletSize.z * static_cast<float>(ShootCount);
  // Placed before it is activated, so a reused block does not show where its last flight ended.
  block->SetPosition(at);
  block->gameObject()->SetActive(true);
  if (auto* b = block->gameObject()->GetComponent<BossPigBullet>()) b->Move(moveSpeed);
}

// Takes an idle block or makes one when the pool is empty, so the pool sets no limit on blocks in
// flight. Returns null when there is no template either. The boss reference leads the block back
// to RebackBullet.
engine::Transform* BossPig::GetBullet() {
  engine::Transform* block = bossfight::Pop(PigBulletPool);
  if (!block) {
    engine::GameObject* tpl = BulletPrefab.empty() ? nullptr : engine::Resources::Load(BulletPrefab);
    if (!tpl) return nullptr;
    block = MakeBlock(tpl);
  }
  if (auto* b = block->gameObject()->GetComponent<BossPigBullet>()) b->boss = transform();
  return block;
}

void BossPig::RebackBullet(engine::Transform* block) {
  // The pool is not searched for duplicates, so a block has to be handed in once per launch;
  // BossPigBullet clears isMove before it returns for that reason.
  if (block) PigBulletPool.push_back(block);
}

engine::Transform* BossPig::GetEffect() {
  engine::Transform* burst = bossfight::Pop(HitEffectPool);
  if (!burst) {
    engine::GameObject* copy = bossfight::Spawn(HitEffectPrefab, "BossPig", "coin-burst");
    if (!copy) return nullptr;
    burst = copy->transform();
  }
  if (auto* e = burst->gameObject()->GetComponent<BossPigHitEffect>()) e->boss = transform();
  return burst;
}

void BossPig::RebackEffect(engine::Transform* burst) {
  if (burst) HitEffectPool.push_back(burst);
}

// ---- damage ----------------------------------------------------------------------

void BossPig::OnCollisionEnter(const engine::Collision& c) {
  if (!bossfight::IsBulletContact(c)) return;
  // Health can reach zero some frames before UpdateUI starts the death. Hits in that gap cost
  // nothing and pay no coin.
  if (CurrentBlood <= 0 || isPlayDieAnimation) return;
  CurrentBlood -= hurt;
  CostHPUpdateUI(bossfight::BulletDamageNow(hurt), false);
  StartRoutine("UpteHitColor", UpteHitColor());
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::BREAKGOLD);
  if (engine::Transform* burst = GetEffect()) {
    burst->SetPosition(transform()->position() + engine::Vector3{0, 10, 0});
    burst->gameObject()->SetActive(true);
    if (auto* ps = burst->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play(/*withChildren=*/false);
    if (auto* e = burst->gameObject()->GetComponent<BossPigHitEffect>()) {
      if (!e->player) e->player = bossfight::FindPlayer();
      // Arms the burst's wait; without it the burst would not go back to the pool.
      e->isMove = true;
    }
  }
  roadobjects::AddDropCube(1);  // every bullet that hits pays a coin
  if (MovedCount <= 7) BeHitAnimation();
}

void BossPig::Brick() {
  if (BulletManager* pool = BulletManager::_Instance) roadobjects::PlaceEffect(pool->Goldbrick, transform()->position());
  roadobjects::AddDropCube(1);
}

// Takes a third of BloodsStage, not of the health left: 1000 gives about 333. The four bricks pay
// a coin each, so with the extra 8 this brings 12 coins.
void BossPig::CleanScreenCostHurt() {
  const float chunk = BloodsStage / 3;
  CurrentBlood -= chunk;
  CostHPUpdateUI(chunk, true);
  for (int i = 0; i < 4; ++i) Brick();
  roadobjects::AddDropCube(8);
  StartRoutine("UpteHitColor", UpteHitColor());
}

engine::Routine BossPig::UpteHitColor() { return bossfight::HitFlash(meshRenderer, HitMat.shared(), OriginMat.shared()); }

// The flinch starts from the idle state alone, so it does not cut into another clip. CanBeHit then
// blocks further ones until a second after BeHitCallBack.
void BossPig::BeHitAnimation() {
  if (!CanBeHit || isPlayDieAnimation || !animator) return;
  if (!bossfight::InIdle(animator.get())) return;
  CanBeHit = false;
  animator->SetTrigger("Behit");
}

void BossPig::BeHitCallBack() {
  // While locked, the running pause or shot draws the next move through Unlock, and a draw here
  // would come too early.
  if (!LockBeaviour) RandomRange();
  StartRoutine("waitForTime", waitForTime(1, [this] { CanBeHit = true; }));
}

void BossPig::CostHPUpdateUI(float hurtValue, bool big) {
  bossfight::HealthAndNumber(transform()->position(), CurrentBlood, hurtValue, big, SpownText);
}

void BossPig::UpdateUI() {
  // A false result from the bar step is what begins the death.
  if (!bossfight::BossBarStep(hpCurrent.get(), hpGradient.get(), CurrentBlood, BloodsStage)) DieAnimation();
}

// ---- the countdown and the run-away ------------------------------------------------

std::string BossPig::CountdownText(std::chrono::milliseconds remaining) {
  // Sign and hours are dropped: 90,500 ms reads 01:30, 65 minutes read 05:00 and -500 ms reads
  // 00:00.
  const long long total = std::llabs(std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", (total / 60) % 60, total % 60);
  return buf;
}

int BossPig::SecondsComponent(std::chrono::milliseconds remaining) {
  // Truncation keeps the first fraction past the end at 0: -400 ms gives 0 and -1,000 ms gives -1,
  // so the run-away waits for a full second after EndTime.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(remaining).count() % 60);
}

// Shows a copy of the countdown that grows from size 40 to 120 and fades to a clear red in 0.6 s.
// The callbacks hold a Ref and test it, as the text may be gone before the tweens finish.
void BossPig::Pulse() {
  engine::Text* pulse = CountDownAnimationText.get();
  if (!pulse) return;
  if (BossRunAwayCountDownText) pulse->text = BossRunAwayCountDownText->text;
  pulse->gameObject()->SetActive(true);
  pulse->color = kYellow;
  pulse->resizeTextMaxSize = 40;
  engine::Ref<engine::Text> ref = pulse;
  engine::Tween::ValueInt(40, 120, 0.6f, [ref](int size) {
    if (ref) ref->resizeTextMaxSize = size;
  }).SetTarget(pulse);
  engine::Tween::ValueColor(kYellow, engine::Color{1, 0, 0, 0}, 0.6f, [ref](const engine::Color& c) {
    if (ref) ref->color = c;
  }).SetTarget(pulse);
}

void BossPig::UpdateTimeUI() {
  if (StopGame) return;
  const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(EndTime - engine::DeviceClock::Now());
  if (BossRunAwayCountDownText) BossRunAwayCountDownText->text = CountdownText(remaining);
  // The level is tested first, so the string is not built when it would not be logged.
  if (engine::log::Wants(engine::LogLevel::Debug))
    engine::log::Debug("intervel " + std::to_string(remaining.count() / 1000.0));
  const int seconds = SecondsComponent(remaining);
  // Seconds 9 down to 1 pulse and 0 does not; the red colour stays once set.
  if (seconds >= 1 && seconds <= 9) {
    if (BossRunAwayCountDownText) BossRunAwayCountDownText->color = kRed;
    Pulse();
  }
  if (seconds < 0) {
    ShowCountdown(false);
    BossStopGameOver();
  }
}

void BossPig::BossStopGameOver() {
  if (runAway_) return;
  runAway_ = true;
  // Ends the normal motion before the run-off's own tweens begin: StopGame blocks new moves, Kill
  // ends the current one and clearing rangMove drops one already drawn.
  StopGame = true;
  MoveTween.Kill();
  rangMove = false;
  engine::Transform* t = transform();
  // One second turns the pig to zero rotation and four more carry it away, so the fight ends about
  // five seconds after this call.
  engine::Tween::LocalRotate(t, {0, 0, 0}, 1).OnComplete([this, t] {
    engine::Tween::LocalMoveZ(t, 3500, 4).OnComplete([this] {
      if (isDie) return;  // the death's own steps end the fight
      if (CarMove* player = CarMove::_instance) player->BossDie();
      gameObject()->SetActive(false);
    });
  });
}

// ---- death -----------------------------------------------------------------------

void BossPig::DieAnimation() {
  // UpdateUI goes on polling until the clip's end sets isDie, so this can be called several times
  // for one death.
  if (isPlayDieAnimation) return;
  isPlayDieAnimation = true;
  if (animator) animator->SetTrigger("Die");
  ShowCountdown(false);
  if (HpManager* hp = HpManager::_instance) hp->BossDieUI();
}

void BossPig::DieCallBack() {
  if (died_) return;
  died_ = true;
  isDie = true;
  // Just the model's child is hidden; this object stays active for DeathSteps, which deactivates
  // it at the end.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  for (int i = 0; i < kDeathBricks; ++i) Brick();
  StartRoutine("DeathSteps", DeathSteps());
}

engine::Routine BossPig::DeathSteps() {
  co_await engine::WaitSeconds(2.0f);
  co_await engine::WaitSeconds(1.5f);
  // This comes 3.5 s after the death clip ended, and BossDie follows at 11.5 s.
  if (GameManager* run = GameManager::_instance) run->ShowBossEnd_PigOrDiamed();
  co_await engine::WaitSeconds(8.0f);
  if (CarMove* player = CarMove::_instance) player->BossDie();
  gameObject()->SetActive(false);
}

}  // namespace game
