#pragma once
// A blast: every collider on the layers of `layerMask` within `searchRadius`
// of `center` whose object has a physics body gets the explosion force
// `force` from `center` with radius `radius` and upward modifier `upwards`.
// Used by the player's contacts, the finish, the area shots and the road's explosions.
#include "engine/math.h"

namespace game {

void Blast(const engine::Vector3& center, float searchRadius, int layerMask, float force, float radius,
           float upwards);

}  // namespace game
