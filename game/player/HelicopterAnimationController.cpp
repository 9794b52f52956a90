/*
 * Spins the rotor and tilts the body each frame, taking the tilt's side from the change in world x
 * since the previous frame.
 */
#include "game/player/HelicopterAnimationController.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(HelicopterAnimationController)

void HelicopterAnimationController::Awake() { preX = transform()->position().x; }

void HelicopterAnimationController::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  if (t->childCount() > 1) {
    engine::Transform* rotor = t->GetChild(1);
    rotor->SetLocalRotation(rotor->localRotation() * engine::Euler(0, kRotorSpeed * dt, 0));
  }
  const float x = t->position().x;
  const float bank = x < preX ? -LeftRightRoateAngle : x > preX ? LeftRightRoateAngle : 0.0f;
  // The target keeps a yaw of 180 degrees. At the default speed 3 and a 0.02 s frame, the body
  // covers 0.06 of the remaining turn.
  t->SetLocalRotation(engine::Slerp(t->localRotation(), engine::Euler(0, 180, bank), dt * LeftRightRoateAngleSpeed));
  preX = x;
}

}  // namespace game
