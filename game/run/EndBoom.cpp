/*
 * Registers a component that holds two values and has no behaviour.
 */
#include "game/run/EndBoom.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(EndBoom)

}  // namespace game
