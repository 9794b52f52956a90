#include "game/weapons/PlayerSkill.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(PlayerSkill)

}  // namespace game
