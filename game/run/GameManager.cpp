#include "game/run/GameManager.h"

#include "engine/registry.h"

namespace game {

engine::Instance<GameManager> GameManager::_instance;

ENGINE_REGISTER(GameManager)

}  // namespace game
