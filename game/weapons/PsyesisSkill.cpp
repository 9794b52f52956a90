/*
 * Passes the object of an entering collider to the shared contact rules as a field contact,
 * ignoring a null collider.
 */
#include "game/weapons/PsyesisSkill.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "game/weapons/PsyesisOBJ.h"

namespace game {

ENGINE_REGISTER(PsyesisSkill)

void PsyesisSkill::OnTriggerEnter(engine::Collider* other) {
  if (other) PsyesisOBJ::Contact(*this, other->gameObject(), /*field=*/true);
}

}  // namespace game
