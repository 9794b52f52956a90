#include "game/merge/MergeSpeedup.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(MergeSpeedup)

}  // namespace game
