#include "game/ui/UserUIManager.h"

#include "engine/registry.h"

namespace game {

engine::Instance<UserUIManager> UserUIManager::_instance;

ENGINE_REGISTER(UserUIManager)

}  // namespace game
