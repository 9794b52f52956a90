#include "game/run/HaveHpEnemy.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(HaveHpEnemy)

}  // namespace game
