/*
 * Scales each turn by the frame time, so the speed does not depend on frame rate.
 */
#include "game/player/CarModleRotate.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(CarModleRotate)

void CarModleRotate::Update() { transform()->Rotate(engine::vec::up, RotateSpeed * engine::Time::deltaTime()); }

}  // namespace game
