#include "game/run/FallObsController.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(FallObsController)

}  // namespace game
