#include "game/run/GoldBox.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(GoldBox)

}  // namespace game
