/*
 * Only registers the component with the engine; it adds no behaviour.
 */
#include "game/run/QVRRotate.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(QVRRotate)

}  // namespace game
