/*
 * Pushes colliders on the "cubes" layer away from this object's position, using the scene's power
 * and radius plus a fixed upward part.
 */
#include "game/run/ManBoomUp.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/run/RoadObjects.h"

namespace game {

engine::Instance<ManBoomUp> ManBoomUp::_instance;

ENGINE_REGISTER(ManBoomUp)

void ManBoomUp::GameOverMenFly() {
  roadobjects::Explode(transform()->position(), radius, engine::LayerMask::GetMask({"cubes"}), power, kUpwards);
}

}  // namespace game
