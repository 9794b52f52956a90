/*
 * Registers the component, with GameObject fully defined for its references.
 */
#include "game/core/services/TaskCrol.h"

#include "engine/gameobject.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(TaskCrol)

}  // namespace game
