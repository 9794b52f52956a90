#include "game/meta/AmmoMod.h"

#include "engine/registry.h"

namespace game {

engine::Instance<AmmoMod> AmmoMod::Instance;

ENGINE_REGISTER(AmmoMod)

}  // namespace game
