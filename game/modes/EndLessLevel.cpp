/*
 * Defines the static instance that Awake fills and registers the component.
 */
#include "game/modes/EndLessLevel.h"

#include "engine/registry.h"

namespace game {

engine::Instance<EndLessLevel> EndLessLevel::Instance;

ENGINE_REGISTER(EndLessLevel)

}  // namespace game
