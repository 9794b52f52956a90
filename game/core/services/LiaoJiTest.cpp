/*
 * Registers the component with the engine; its members sit in the header.
 */
#include "game/core/services/LiaoJiTest.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(LiaoJiTest)

}  // namespace game
