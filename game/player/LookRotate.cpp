/*
 * Re-aims the object each frame and keeps its rotation without a target.
 */
#include "game/player/LookRotate.h"

#include "engine/registry.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(LookRotate)

void LookRotate::Update() {
  if (target) transform()->LookAt(target->transform());
}

}  // namespace game
