/*
 * Defines the shared instance pointer that Awake sets, and registers WingWanManager.
 */
#include "game/weapons/WingWanManager.h"

#include "engine/registry.h"

namespace game {

engine::Instance<WingWanManager> WingWanManager::_instance;

ENGINE_REGISTER(WingWanManager)

}  // namespace game
