/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "game/run/SpecialPropObj.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(SpecialPropObj)

}  // namespace game
