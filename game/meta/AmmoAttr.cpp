#include "game/meta/AmmoAttr.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(AmmoAttr)

}  // namespace game
