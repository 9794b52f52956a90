/*
 * Turns the object by speed times frame time, so 0.02 s gives 5 degrees.
 */
#include "game/run/DiamadRoate.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(DiamadRoate)

void DiamadRoate::Update() { transform()->Rotate(engine::vec::up, kDegreesPerSecond * engine::Time::deltaTime()); }

}  // namespace game
