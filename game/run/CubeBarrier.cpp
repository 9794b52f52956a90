#include "game/run/CubeBarrier.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(CubeBarrier)

}  // namespace game
