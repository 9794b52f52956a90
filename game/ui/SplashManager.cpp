/*
 * Gives access to the one SplashManager through the engine's singleton.
 */
#include "game/ui/SplashManager.h"

#include "engine/instance.h"

namespace game {

SplashManager& SplashManager::Instance() { return engine::Singleton<SplashManager>(); }

}  // namespace game
