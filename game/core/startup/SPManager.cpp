/*
 * The wait is a routine begun in Start, so frames go on while the splash shows.
 */
#include "game/core/startup/SPManager.h"

#include "engine/registry.h"
#include "engine/scene.h"

namespace game {

ENGINE_REGISTER(SPManager)

void SPManager::Start() { StartRoutine("WaitAndLoad", WaitAndLoad()); }

engine::Routine SPManager::WaitAndLoad() {
  co_await engine::WaitSeconds(1.0f);
  engine::SceneManager::Load(1);
}

}  // namespace game
