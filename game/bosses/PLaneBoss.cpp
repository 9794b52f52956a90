/*
 * Registers PLaneBoss with the engine; its members are all defined inline.
 */
#include "game/bosses/PLaneBoss.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(PLaneBoss)

}  // namespace game
