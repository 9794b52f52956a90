/*
 * Calls SetActive(true) on its own object in every Update.
 */
#include "game/run/Dong.h"

#include "engine/gameobject.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(Dong)

void Dong::Update() { gameObject()->SetActive(true); }

}  // namespace game
