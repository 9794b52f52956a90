/*
 * Finds the colliders around a point and pushes the rigidbodies on their objects away from it.
 */
#include "game/weapons/Blast.h"

#include <vector>

#include "engine/gameobject.h"
#include "engine/physics.h"

namespace game {

void Blast(const engine::Vector3& center, float searchRadius, int layerMask, float force, float radius,
           float upwards) {
  static thread_local std::vector<engine::Collider*> hits;  // reused: a blast allocates nothing once warm
  engine::Physics::OverlapSphere(center, searchRadius, hits, layerMask);
  // The body is looked up on the collider's own object, so a collider whose body sits on a parent
  // gets no push here.
  for (engine::Collider* c : hits)
    if (auto* body = c->gameObject()->GetComponent<engine::Rigidbody>())
      body->AddExplosionForce(force, center, radius, upwards);
}

}  // namespace game
