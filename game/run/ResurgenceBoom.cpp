/*
 * Start makes one Explode pass over the "cubes" layer, then destroys its object, so radius and
 * power must be set before it runs.
 */
#include "game/run/ResurgenceBoom.h"

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(ResurgenceBoom)

void ResurgenceBoom::Start() {
  roadobjects::Explode(transform()->position(), radius, engine::LayerMask::GetMask({"cubes"}), power, kUpwards);
  engine::Destroy(gameObject());
}

}  // namespace game
