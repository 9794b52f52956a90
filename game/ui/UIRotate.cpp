/*
 * Turns the transform about z by speed times frame time, so the rate does not depend on frame
 * rate.
 */
#include "game/ui/UIRotate.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(UIRotate)

void UIRotate::Update() {
  const float speed = rotates == RotateTypes::Shun ? kShunSpeed : kNiSpeed;
  transform()->Rotate({0, 0, engine::Time::deltaTime() * speed});
}

}  // namespace game
