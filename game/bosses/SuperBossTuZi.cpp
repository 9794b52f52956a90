/*
 * Registers SuperBossTuZi with the engine; the attack routine is defined inline.
 */
#include "game/bosses/SuperBossTuZi.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(SuperBossTuZi)

}  // namespace game
