#include "game/run/SpecialPrefabLib.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(SpecialPrefabLib)

}  // namespace game
