/*
 * Turns the object by speed times frame time, so the spin does not depend on frame rate.
 */
#include "game/run/MissileRotate.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(MissileRotate)

void MissileRotate::Update() {
  if (isRotate) transform()->Rotate(engine::vec::back, RotateSpeed * engine::Time::deltaTime());
}

}  // namespace game
