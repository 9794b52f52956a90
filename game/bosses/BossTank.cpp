/*
 * Runs the tank's fight as a drawn move followed by a drawn action. RandomRange picks a direction,
 * Update starts it through DoMove, and moveComplete locks the tank and begins a pause, a shell
 * shot, the laser or a road-piece drop. These lead to the next move through Unlock, called from a
 * clip callback, a routine or a tween. Hits lower the health, which StageChecks turns into new
 * weights and speeds. UpdateUI notices when the health has run out, and the death stops the
 * running routines before its own steps begin.
 */
#include "game/bosses/BossTank.h"

#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossTankBullet.h"
#include "game/bosses/HpManager.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/run/PrefabLib.h"
#include "game/run/PropObj.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(BossTank)

namespace {

void Sfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(type);
}

}  // namespace

// The parent carries the entrance animator, so the distance to the player is kept one level
// higher, on the grandparent. With fewer levels the highest one present is used.
engine::Transform* BossTank::Root() const {
  engine::Transform* parent = transform()->parent();
  engine::Transform* root = parent ? parent->parent() : nullptr;
  return root ? root : (parent ? parent : transform());
}

// ---- creation and set-up ---------------------------------------------------------

void BossTank::Awake() {
  engine::GameObject* tpl = BulletPrefab.empty() ? nullptr : engine::Resources::Load(BulletPrefab);
  if (!tpl) {
    engine::log::Warn("BossTank: no shell template \"" + BulletPrefab + "\"");
    return;
  }
  // A negative bulletInitNum has to become 0 before the cast, or the reserve would ask for a huge
  // size.
  BulletPool.reserve(static_cast<size_t>(bulletInitNum > 0 ? bulletInitNum : 0) + 8);
  for (int i = 0; i < bulletInitNum; ++i) {
    engine::GameObject* shell = engine::Instantiate(tpl);
    shell->SetActive(false);
    BulletPool.push_back(shell->transform());
  }
}

void BossTank::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
  if (GameManager* run = GameManager::_instance) cantAttackDistance = run->cantAttackDistance;
  InitUI();
  InitBehaviourPro();
  StartShowAnimation();
}

void BossTank::InitUI() {
  bossfight::TakeBossBar(hpBg, hpCurrent, hpGradient);
  const DataCtrl& data = DataCtrl::Instance();
  // The defeat count selects the row. BloodsStage is the fallback and also the full value that
  // StageChecks and UpdateUI measure against.
  if (const TankBossDataStruct* row = bossfight::Row(data.TankBossData, data.TanksBossdefeatCount, "TanksBossdefeatCount"))
    CurrentBlood = bossfight::StartBlood(row->sumHP);
  else
    CurrentBlood = BloodsStage;
  if (GameManager* run = GameManager::_instance) hurt = static_cast<float>(run->UseSkillReduceBossHp());
  SpownText = engine::Find(bossfight::kSpownText);
  if (HpManager* hp = HpManager::_instance) hp->ShowBossHpText(CurrentBlood);
}

// Builds the list moveComplete draws from. It has to run again after a change of the weights, as
// both stage methods do.
void BossTank::InitBehaviourPro() { bossfight::BuildDrawList(BehavioursPro, 4, BehaviourList); }

void BossTank::StartShowAnimation() {
  if (engine::Transform* parent = transform()->parent())
    if (auto* entrance = parent->gameObject()->GetComponent<engine::Animator>()) entrance->SetTrigger("StartShow");
  // The first move is drawn 3 s later whether or not the parent has an entrance to play.
  StartRoutine("waitForTime", waitForTime(3, [this] { RandomRange(); }));
}

void BossTank::MiddleBehavioursPro() {
  // The weights below are written by index, so a shorter list is filled up first.
  if (BehavioursPro.size() < 4) BehavioursPro.resize(4);
  // The order is pause, shell, laser, drop, matching the cases in moveComplete. In this stage the
  // drop has half of the total weight.
  BehavioursPro[0] = 0.1f;
  BehavioursPro[1] = 0.1f;
  BehavioursPro[2] = 0.3f;
  BehavioursPro[3] = 0.5f;
  InitBehaviourPro();
}

// The last stage evens the weights out: the drop falls from 0.5 to 0.3 and the shell rises from
// 0.1 to 0.25.
void BossTank::highBehavioursPro() {
  if (BehavioursPro.size() < 4) BehavioursPro.resize(4);
  BehavioursPro[0] = 0.2f;
  BehavioursPro[1] = 0.25f;
  BehavioursPro[2] = 0.25f;
  BehavioursPro[3] = 0.3f;
  InitBehaviourPro();
}

// ---- every frame -----------------------------------------------------------------

void BossTank::Update() {
  // isDie alone does not stop the frame's work, since it also marks a missing player, who is
  // looked for again below.
  if (isDie && isSkilling) return;
  if (Player) {
    // Keep the distance (the root follows the player), then start a drawn move.
    if (isKeepDistance) bossfight::KeepDistance(Root(), Player.get(), cantAttackDistance);
    // The flag is cleared after DoMove, so a new request has to come after that call has returned.
    if (rangMove) {
      DoMove();
      rangMove = false;
    }
  } else if (engine::Transform* found = bossfight::FindPlayer()) {
    Player = found;
    isDie = false;
  } else {
    isDie = true;
  }
  if (bossfight::EveryNthFrame(UpdateFrameInterval)) UpdateUI();
}

// Draws H and V from the three choices for the tank's place against its limits. It only asks for
// the move; Update starts it.
void BossTank::RandomRange() {
  // (H, V) by the tank's position row, for a = 0, 1, 2.
  static constexpr bossfight::DirectionRows kRows = {
      {{-1, 0}, {0, -1}, {-1, -1}},  // left and back
      {{1, 0}, {0, 1}, {1, 1}},      // left and forward
      {{0, 1}, {1, 0}, {0, -1}},     // left
      {{-1, 0}, {0, 1}, {-1, 1}},    // right and back
      {{-1, 0}, {0, 1}, {1, 1}},     // right and forward
      {{-1, 0}, {0, 1}, {0, -1}},    // right
      {{0, -1}, {-1, -1}, {1, -1}},  // back
      {{0, 1}, {-1, 1}, {1, 1}},     // forward
  };
  bossfight::DrawDirection(transform()->localPosition(), {leftLimitHalf, rightLimitHalf, BackLimitHalf, ForwardLimitHalf},
                           kRows, H, V);
  rangMove = true;
}

void BossTank::DoMove() {
  if (H == 0 && V == 0) return;
  const engine::Vector3 p = transform()->localPosition();
  // From a spot within 4 of the centre the target stays within 4 as well: at z = 1, V = 1 gives 1
  // to 4 and V = -1 gives 1 down to -4. An axis whose sign is 0 uses the target of an earlier
  // move.
  if (V == 1) DoMovePosZ = p.z + engine::Random::Range(0.0f, 4 - p.z);
  if (V == -1) DoMovePosZ = p.z - engine::Random::Range(0.0f, p.z + 4);
  if (H == 1) DoMovePosX = p.x + engine::Random::Range(0.0f, 4 - p.x);
  if (H == -1) DoMovePosX = p.x - engine::Random::Range(0.0f, p.x + 4);
  MoveTween = engine::Tween::LocalMove(transform(), {DoMovePosX, p.y, DoMovePosZ}, behaviourMoveTime)
                  .OnComplete([this] { moveComplete(); });
}

void BossTank::moveComplete() {
  // A move that ends during an action draws nothing, as that action's own Unlock carries on.
  if (isDie || isPlayDieAnimation || LockBeaviour) return;
  const int b = bossfight::Draw(BehaviourList, "BossTank", warnedEmptyList_);
  // Locked before the action starts, so a hit cannot draw a move in the middle of it. The default
  // case takes the pause and any unlisted result, so the tank still gets its next move.
  LockBeaviour = true;
  switch (b) {
    case 1: ShootAnimation(); break;
    case 2: Skill(); break;
    case 3: DropLib(); break;
    default: StartRoutine("waitNextMove", waitNextMove()); break;
  }
}

// Frees the lock and asks for the next move. An action that does not end here leaves the tank
// standing.
void BossTank::Unlock() {
  LockBeaviour = false;
  RandomRange();
}

engine::Routine BossTank::waitForTime(float seconds, std::function<void()> action) {
  return bossfight::After(seconds, std::move(action));
}

engine::Routine BossTank::waitNextMove() {
  co_await engine::WaitSeconds(1.0f);
  Unlock();
}

// ---- the shell -------------------------------------------------------------------

void BossTank::ShootAnimation() {
  if (!isPlayDieAnimation && animator) animator->SetTrigger("Shoot");
}

void BossTank::ShootCallBack() {
  // The mode is read before the shot, so the choice below does not depend on anything the launch
  // does.
  const bool crazy = CarzyMode;
  ShootBullet();
  if (crazy) Unlock();  // the next move starts while the clip still plays
}

void BossTank::ShootCompleteCallBack() {
  // Outside CarzyMode the tank stays locked for the whole clip.
  if (!CarzyMode) Unlock();
}

void BossTank::ShootBullet() {
  bossfight::PlayEffect(shootEffect);
  Sfx(AudioSFXType::TankBossGaNon);
  engine::Transform* shell = GetBullet();
  // The muzzle effect and the sound have been started even when there is no shell to launch.
  if (!shell) return;
  if (BulletShootPos) shell->SetPosition(BulletShootPos->position());
  shell->gameObject()->SetActive(true);
  if (auto* b = shell->gameObject()->GetComponent<BossTankBullet>()) b->Move(bulletMoveSpeed);
}

// Reuses an idle shell or spawns one, so the pool grows with need instead of limiting the shots.
// Returns null when no shell can be spawned. The tank is set as the shell's boss at each hand-out.
engine::Transform* BossTank::GetBullet() {
  engine::Transform* shell = bossfight::Pop(BulletPool);
  if (!shell) {
    engine::GameObject* copy = bossfight::Spawn(BulletPrefab, "BossTank", "shell");
    if (!copy) return nullptr;
    shell = copy->transform();
  }
  if (auto* b = shell->gameObject()->GetComponent<BossTankBullet>()) b->boss = transform();
  return shell;
}

void BossTank::RebackBullet(engine::Transform* shell) {
  if (shell) BulletPool.push_back(shell);
}

// ---- the laser -------------------------------------------------------------------

void BossTank::Skill() {
  // Stays set until SkillShoot or the clip's SkillCallBack clears it, whichever comes first.
  isSkilling = true;
  SkillTip();
  StartRoutine("SkillShoot", SkillShoot());
}

void BossTank::SkillTip() {
  SkillAnimation();
  if (ShootTips) ShootTips->SetActive(true);
  bossfight::PlayEffect(xuliEffect);
}

// Shared by the laser and the road-piece drop, so both charge with the same sound and clip.
void BossTank::SkillAnimation() {
  if (isPlayDieAnimation) return;
  Sfx(AudioSFXType::TankBossXuli);
  if (animator) animator->SetTrigger("Skill");
}

void BossTank::SkillCallBack() { isSkilling = false; }

// The hit box sits on the parent of the laser effect, not on the effect itself.
void BossTank::SetLaserBox(bool on) {
  if (!skillEffect) return;
  engine::Transform* parent = skillEffect->transform()->parent();
  if (!parent) return;
  if (auto* box = parent->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

// Times the laser: the warning for WaitOne, the beam without its hit box for WaitFour, the box on
// for WaitTwo, then WaitThree of rest before the unlock. Stopping this routine midway leaves the
// box as it is, so the death has to switch it off itself.
engine::Routine BossTank::SkillShoot() {
  co_await engine::WaitSeconds(WaitOne);
  if (ShootTips) ShootTips->SetActive(false);
  Sfx(AudioSFXType::TankBossJiGuang);
  bossfight::PlayEffect(skillEffect);
  co_await engine::WaitSeconds(WaitFour);
  SetLaserBox(true);  // the laser now hurts what it touches
  co_await engine::WaitSeconds(WaitTwo);
  SetLaserBox(false);
  isSkilling = false;
  co_await engine::WaitSeconds(WaitThree);
  Unlock();
}

// ---- the road-piece drop ---------------------------------------------------------

void BossTank::DropLib() {
  // Slides to the middle in 0.5 s and to z = -35 in another 0.5 s, then drops a random piece. With
  // 0.5 s each for the fall, the wait and the slide back, the tank is locked for about 2.5 s.
  engine::Transform* t = transform();
  MoveTween = engine::Tween::LocalMoveX(t, 0, 0.5f).OnComplete([this] {
    MoveTween = engine::Tween::LocalMoveZ(transform(), -35, 0.5f).OnComplete([this] {
      SkillAnimation();
      engine::GameObject* piece = nullptr;
      if (!LibPrefabs.empty()) {
        const int k = engine::Random::Range(0, static_cast<int>(LibPrefabs.size()));
        piece = bossfight::Spawn(LibPrefabs[static_cast<size_t>(k)], "BossTank", "road-piece");
      }
      // Emptied before the early exit, so PieceLanded does not switch on props of an earlier drop.
      droppedProps_.clear();
      if (!piece) {
        // The landing steps run even without a piece, because they bring the tank back and unlock
        // it.
        PieceLanded();
        return;
      }
      piece->transform()->SetPosition({0, LibPos ? LibPos->position().y : 0.0f,
                                       LibPos ? LibPos->position().z : transform()->position().z});
      // The piece shows its detailed meshes; its hazards wait until it has landed.
      if (auto* lib = piece->GetComponent<PrefabLib>()) {
        if (auto* own = piece->GetComponent<engine::MeshRenderer>()) own->SetEnabled(false);
        for (const auto& r : lib->childMeshRenderArray)
          if (r) r->SetEnabled(true);
        for (const auto& child : lib->AllChilds)
          if (child)
            if (auto* prop = child->gameObject()->GetComponent<PropObj>()) {
              prop->SetEnabled(false);
              // Remembered so that PieceLanded enables just the props switched off here.
              droppedProps_.emplace_back(prop);
            }
      }
      engine::Tween::MoveY(piece->transform(), 0, 0.5f).Link(this).OnComplete([this] { PieceLanded(); });
    });
  });
}

void BossTank::PieceLanded() {
  // Both timers start together: the hazards wake after 0.2 s and the tank starts back after 0.5 s,
  // so they are live before it returns.
  StartRoutine(waitForTime(0.2f, [this] {
    for (const auto& prop : droppedProps_)
      if (prop) prop->SetEnabled(true);
    droppedProps_.clear();
  }));
  StartRoutine(waitForTime(0.5f, [this] {
    MoveTween = engine::Tween::LocalMoveZ(transform(), 0, 0.5f).OnComplete([this] { Unlock(); });
  }));
}

// ---- damage ----------------------------------------------------------------------

void BossTank::OnCollisionEnter(const engine::Collision& c) {
  if (!bossfight::IsBulletContact(c)) return;
  // Covers the frames between the health running out and UpdateUI starting the death.
  if (CurrentBlood <= 0 || isPlayDieAnimation) return;
  CurrentBlood -= hurt;
  CostHPUpdateUI(bossfight::BulletDamageNow(hurt), false);
  StartRoutine("UpteHitColor", UpteHitColor());
  BeHitAnimation();
  StageChecks();
}

void BossTank::CleanScreenCostHurt() {
  // A share of BloodsStage, not of the health left: with 900, each call takes 300, so three of
  // them empty a tank that began there.
  const float chunk = BloodsStage / 3;
  CurrentBlood -= chunk;
  CostHPUpdateUI(chunk, true);
  StartRoutine("UpteHitColor", UpteHitColor());
  BeHitAnimation();
  StageChecks();
}

void BossTank::StageChecks() {
  // The ratio is taken against BloodsStage; when that is zero the division is skipped and the
  // ratio counts as 0.
  const float r = BloodsStage == 0 ? 0.0f : CurrentBlood / BloodsStage;
  const bool fast = UIManager::_instance && UIManager::_instance->LevelNum > kFastLevel;
  if (BossStage == 0 && r < kMiddleStage) {
    BossStage = 1;
    MiddleBehavioursPro();
    if (fast) {
      bulletMoveSpeed = 30;
      behaviourMoveTime = 0.35f;
    }
  }
  // This is no else branch: one large hit can pass both limits in a single call, and then the last
  // stage's weights and speeds stand. BossStage moves on with each change, so neither is repeated.
  if (BossStage == 1 && r < kHighStage) {
    BossStage = 2;
    highBehavioursPro();
    if (fast) {
      // From here on ShootCallBack unlocks during the clip, so on fast levels the last stage moves
      // while it shoots.
      CarzyMode = true;
      bulletMoveSpeed = 50;
      behaviourMoveTime = 0.15f;
    }
  }
}

engine::Routine BossTank::UpteHitColor() { return bossfight::HitFlash(meshRenderer, HitMat.shared(), OriginMat.shared()); }

void BossTank::BeHitAnimation() {
  // The lock test keeps a flinch from replacing the clip of a running action, whose callbacks a
  // shot needs for its unlock.
  if (!CanBeHit || LockBeaviour || isPlayDieAnimation || !animator) return;
  if (!bossfight::InIdle(animator.get())) return;
  CanBeHit = false;
  animator->SetTrigger("BeHit");
}

void BossTank::BeHitCallBack() {
  if (!LockBeaviour) RandomRange();
  if (!isPlayDieAnimation && animator) animator->SetTrigger("Idle");
  // Flinches stay blocked for 3 s after this clip, while hits go on costing health.
  StartRoutine("waitForTime", waitForTime(3, [this] { CanBeHit = true; }));
}

void BossTank::CostHPUpdateUI(float hurtValue, bool big) {
  bossfight::HealthAndNumber(transform()->position(), CurrentBlood, hurtValue, big, SpownText);
}

void BossTank::UpdateUI() {
  if (!bossfight::BossBarStep(hpCurrent.get(), hpGradient.get(), CurrentBlood, BloodsStage)) DieAnimation();
}

// ---- death -----------------------------------------------------------------------

void BossTank::HideEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (effect) effect->gameObject()->SetActive(false);
}

void BossTank::DieResetAllBehaviour() {
  // This comes first, so a waiting SkillShoot cannot switch the laser box on again or unlock the
  // tank after the resets below.
  StopAllRoutines();
  if (meshRenderer && OriginMat) meshRenderer->SetSharedMaterial(OriginMat.shared());  // a flash cut short
  if (ShootTips) ShootTips->SetActive(false);
  HideEffect(xuliEffect);
  HideEffect(shootEffect);
  HideEffect(skillEffect);
  SetLaserBox(false);
  // If this stayed true, Update would return at its first line once isDie is set.
  isSkilling = false;
  LockBeaviour = true;
}

void BossTank::DieAnimation() {
  if (isPlayDieAnimation) return;
  isPlayDieAnimation = true;
  // Stops all routines, so it has to come before DieCallBack starts the death's own.
  DieResetAllBehaviour();
  bossfight::PlayEffect(deadEffect);
  if (animator) animator->SetTrigger("Die");
  if (HpManager* hp = HpManager::_instance) hp->BossDieUI();
}

void BossTank::DieCallBack() {
  if (died_) return;
  died_ = true;
  isDie = true;
  // Two seconds after the clip, the end steps and the throw start side by side.
  // ShowBossEnd_PigOrDiamed comes 3.5 s and BossDie 11.5 s after the clip.
  StartRoutine("waitForTime", waitForTime(2, [this] {
    StartRoutine("delayHideEffect", delayHideEffect());
    StartRoutine("DeadDropDown", DeadDropDown());
  }));
}

engine::Routine BossTank::delayHideEffect() {
  co_await engine::WaitSeconds(1.5f);
  if (GameManager* run = GameManager::_instance) run->ShowBossEnd_PigOrDiamed();
  co_await EndLast();
}

engine::Routine BossTank::EndLast() {
  co_await engine::WaitSeconds(8.0f);
  if (CarMove* player = CarMove::_instance) player->BossDie();
  gameObject()->SetActive(false);
}

engine::Routine BossTank::DeadDropDown() {
  // Done before the body is looked up, so a tank without a Rigidbody stops colliding too.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) co_return;
  // A kinematic body ignores forces, so this has to precede the impulse.
  body->SetIsKinematic(false);
  // Thrown left or right with equal chance.
  const float s = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  body->AddForce({s * 100, 100, 0}, engine::ForceMode::Impulse);
  co_await engine::WaitSeconds(3.0f);
  // Ends the tumble after 3 s, well before EndLast deactivates the object.
  body->SetIsKinematic(true);
}

}  // namespace game
