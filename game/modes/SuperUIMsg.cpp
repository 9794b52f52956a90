/*
 * Defines the static instance that Awake fills and registers the component.
 */
#include "game/modes/SuperUIMsg.h"

#include "engine/registry.h"

namespace game {

engine::Instance<SuperUIMsg> SuperUIMsg::instance;

ENGINE_REGISTER(SuperUIMsg)

}  // namespace game
