/*
 * Registers TaskCrol with the engine and adds no behaviour here.
 */
#include "game/core/TaskCrol.h"

#include "engine/gameobject.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(TaskCrol)

}  // namespace game
