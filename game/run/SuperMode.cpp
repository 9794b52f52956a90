/*
 * Defines the shared Instance that Awake fills, and registers the component.
 */
#include "game/run/SuperMode.h"

#include "engine/registry.h"

namespace game {

engine::Instance<SuperMode> SuperMode::Instance;

ENGINE_REGISTER(SuperMode)

}  // namespace game
