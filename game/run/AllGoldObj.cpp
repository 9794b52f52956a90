/*
 * Registers the marker so that the engine knows the component type.
 */
#include "game/run/AllGoldObj.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(AllGoldObj)

}  // namespace game
