#include "game/bosses/HpManager.h"

#include "engine/registry.h"

namespace game {

engine::Instance<HpManager> HpManager::_instance;

ENGINE_REGISTER(HpManager)

}  // namespace game
