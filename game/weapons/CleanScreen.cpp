/*
 * Defines the shared instance and registers the component with the engine.
 */
#include "game/weapons/CleanScreen.h"

#include "engine/registry.h"

namespace game {

engine::Instance<CleanScreen> CleanScreen::_instance;

ENGINE_REGISTER(CleanScreen)

}  // namespace game
