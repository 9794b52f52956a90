/*
 * Runs a road block from the engine's callbacks: Update ends the hit flash and releases a held
 * body, FixedUpdate drives the movers, and a collision with the road plays a sound. The object's
 * tag steers much of this, since the release, the landing sound and Accomplish all test it first.
 * Accomplish and Reset form a pair joined by ischange and deadEff: the first marks the block and
 * keeps its effect, the second acts only on a marked block and removes that effect.
 */
#include "game/run/SpecialPrefabLib.h"

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/run/CubeBarrier.h"
#include "game/run/GameManager.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(SpecialPrefabLib)

namespace ro = roadobjects;

void SpecialPrefabLib::Start() {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
}

void SpecialPrefabLib::Update() {
  // The flash lasts until the summed frame time exceeds kHitFlashSeconds; the sum is zeroed then
  // so that the next flash gets its full second.
  if (isHit && gameObject()->name == kHitFlashName) {
    tiems += engine::Time::deltaTime();
    if (tiems > kHitFlashSeconds) {
      tiems = 0;
      if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("isHit", false);
      isHit = false;
    }
  }
  if (!isUseRig) return;
  const engine::GameObject* go = gameObject();
  if (!go->CompareTag(ro::kEnemy) && !go->CompareTag(ro::kCubeBarrier) && !go->CompareTag(ro::kDropBarrier)) return;
  GameManager* gm = GameManager::_instance;
  const engine::GameObject* model = gm ? gm->PLayerModle.get() : nullptr;
  // Released only once the block's z is below the model's; at equal z it stays held. Clearing
  // isUseRig afterwards makes this happen once.
  if (!model || transform()->position().z >= model->transform()->position().z) return;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
  isUseRig = false;
}

// The movers travel as kinematic bodies, step by step, so a block in the way
// is pushed at the mover's speed.
void SpecialPrefabLib::FixedUpdate() {
  if (isRigidbodys) Move(engine::Time::fixedDeltaTime());
}

void SpecialPrefabLib::Move(float dt) {
  engine::Transform* t = transform();
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (types == NewPrefabType::Rotate) {
    // The turn is multiplied on the left, so the block spins about the world's up axis however it
    // is tilted. At 90 degrees per second and a 0.02 s step it turns 1.8 degrees.
    ro::TurnBody(t, body, engine::AngleAxis(RotateSpeed * dt, engine::vec::up) * t->rotation());
    return;
  }
  const bool sideways = types == NewPrefabType::MoveLeft_Right;
  // Sideways, Num 1 means towards the block's left, which is why the two limit tests below set
  // opposite signs for the two kinds.
  const engine::Vector3 axis = sideways ? -t->right() : t->forward();
  const engine::Vector3 to = t->position() + axis * (static_cast<float>(Num) * MoveSpeed * dt);
  ro::MoveBody(t, body, to);
  // The limits are in the parent's space, so the target is converted before it is compared. Num is
  // set, not flipped: a block still outside its limit on the next step keeps heading back instead
  // of jittering. With StartDic 0 and Left_UP_Dic 3, a sideways target of -3.1 sets Num to -1,
  // which moves it right again.
  const engine::Vector3 local = t->parent() ? t->parent()->InverseTransformPoint(to) : to;
  const float at = sideways ? local.x : local.z;
  if (sideways) {
    if (at < StartDic - Left_UP_Dic) Num = -1;
    if (at > StartDic + Right_DownDic) Num = 1;
  } else {
    if (at < StartDic - Left_UP_Dic) Num = 1;
    if (at > StartDic + Right_DownDic) Num = -1;
  }
}

void SpecialPrefabLib::OnCollisionEnter(const engine::Collision& c) {
  if (!gameObject()->CompareTag(ro::kEnemy)) return;
  const engine::GameObject* other = c.gameObject();
  if (other && other->CompareTag(ro::kRoad))
    if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::CRASHGROUND);
}

namespace {

void SetMeshEnabled(engine::GameObject* go, bool on) {
  if (auto* mesh = go->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(on);
}

void SetMaterial(engine::GameObject* go, const engine::MaterialRef& m) {
  if (auto* mesh = go->GetComponent<engine::MeshRenderer>())
    if (m) mesh->SetSharedMaterial(m.shared());
}

}  // namespace

// Works only on a block still tagged Enemy, so a converted block is not converted twice. With
// neither isRigidbodys nor isHaveHp set it changes nothing. Both routes leave the mesh renderer
// disabled; only the isRigidbodys route also freezes the body.
void SpecialPrefabLib::Accomplish() {
  engine::GameObject* go = gameObject();
  if (!go->CompareTag(ro::kEnemy)) return;
  auto giveHp = [&] {
    go->AddComponent<CubeBarrier>()->HP = HP;
    if (engine::GameObject* tpl = HaveHpEffect.empty() ? nullptr : engine::Resources::Load(HaveHpEffect)) {
      engine::GameObject* eff = engine::Instantiate(tpl, transform());
      eff->transform()->SetPosition(transform()->position());
      eff->transform()->SetLocalScale({1, 1, 1});
      // Kept so that Reset can destroy the effect along with the hit points.
      deadEff = eff;
    }
  };
  if (isRigidbodys) {
    SetMeshEnabled(go, true);
    if (isHaveHp) {
      go->tag = ro::kCubeBarrier;
      SetMaterial(go, RigibodyHavehpMaterial);
      giveHp();
    } else {
      go->tag = "Wall";
      SetMaterial(go, RigibodyMaterial);
    }
    ischange = true;
    SetMeshEnabled(go, false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  } else if (isHaveHp) {
    SetMeshEnabled(go, true);
    giveHp();
    go->tag = ro::kCubeBarrier;
    SetMaterial(go, RigibodyHavehpMaterial);
    ischange = true;
    SetMeshEnabled(go, false);
  }
}

// Clears both flags as well, so Accomplish has no effect afterwards until one of them is set
// again.
void SpecialPrefabLib::Reset() {
  if (!ischange) return;
  engine::GameObject* go = gameObject();
  go->tag = ro::kEnemy;
  if (CubeBarrier* hp = GetComponent<CubeBarrier>()) {
    if (deadEff) engine::DestroyImmediate(deadEff.get());
    engine::Destroy(hp);
  }
  isRigidbodys = false;
  isHaveHp = false;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetConstraints(engine::RigidbodyConstraints::None);
  SetMaterial(go, DefaulMateril);
  SetMeshEnabled(go, false);
}

}  // namespace game
