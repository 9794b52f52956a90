#include "game/weapons/bullet.h"

#include "engine/gameobject.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/Test.h"

namespace game {

ENGINE_REGISTER(bullet)

void bullet::Launch(const engine::Vector3& v) {
  times = 0;
  if (auto* body = GetComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
    body->SetVelocity(v);
    velocity = engine::vec::zero;
  } else {
    velocity = v;
  }
}

void bullet::Update() {
  Test* tuning = Test::_instance;
  if (!tuning || tuning->type != GameType::test) return;
  const float dt = engine::Time::deltaTime();
  times += dt;
  if (times > tuning->BulletDestroyTime) {
    times = 0;
    gameObject()->SetActive(false);  // back to the pool
    return;
  }
  if (velocity != engine::vec::zero) transform()->SetPosition(transform()->position() + velocity * dt);
}

}  // namespace game
