/*
 * Scales the turn by frame time, so a frame of 0.02 s turns it 1.3 degrees.
 */
#include "game/run/ResurgenceRotate.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(ResurgenceRotate)

void ResurgenceRotate::Update() {
  transform()->Rotate(engine::vec::forward, kDegreesPerSecond * engine::Time::deltaTime());
}

}  // namespace game
