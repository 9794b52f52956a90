#include "game/player/CommonEndManager.h"

#include "engine/registry.h"

namespace game {

engine::Instance<CommonEndManager> CommonEndManager::_instance;

ENGINE_REGISTER(CommonEndManager)

}  // namespace game
