/*
 * Registers the WingMan component with the engine and adds no behaviour.
 */
#include "game/weapons/WingMan.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(WingMan)

}  // namespace game
