/*
 * Registers boss with the engine; its attack routine is defined inline.
 */
#include "game/bosses/boss.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(boss)

}  // namespace game
