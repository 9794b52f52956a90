/*
 * Removes the coin effect's whole object, not just this component.
 */
#include "game/run/MoneyFly.h"

#include "engine/objects.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(MoneyFly)

void MoneyFly::OnDestroySS() { engine::Destroy(gameObject()); }

}  // namespace game
