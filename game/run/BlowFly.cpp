/*
 * Throws the blocks that enter its trigger and destroys its own object once its short life is
 * over.
 */
#include "game/run/BlowFly.h"

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(BlowFly)

namespace ro = roadobjects;

void BlowFly::Update() {
  times += engine::Time::deltaTime();
  if (times > kLifeSeconds) engine::Destroy(gameObject());
}

void BlowFly::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* go = other->gameObject();
  if (!ro::IsBlock(go)) return;
  const engine::Vector3 at = go->transform()->position();
  // The effect takes the block's x and z but a fixed height of 0.5; without a BulletManager the
  // block is still thrown.
  if (BulletManager* pool = BulletManager::_Instance) ro::PlaceEffect(pool->weightlessness, {at.x, 0.5f, at.z});
  // The velocity is replaced, not added to: (0, 65, 58.5).
  if (auto* body = go->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3(0, 1, 0.9f) * kThrow);
}

}  // namespace game
