#include "game/run/RewardManager.h"

#include "engine/registry.h"

namespace game {

engine::Instance<RewardManager> RewardManager::_instance;

ENGINE_REGISTER(RewardManager)

}  // namespace game
