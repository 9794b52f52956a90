/*
 * Registers the coin block's component; its behaviour is in the header.
 */
#include "game/run/MoneyLib.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(MoneyLib)

}  // namespace game
