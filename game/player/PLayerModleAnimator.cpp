/*
 * Registers the model component, whose logic is inline in the header.
 */
#include "game/player/PLayerModleAnimator.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(PLayerModleAnimator)

}  // namespace game
