/*
 * Gives access to the shared GameData through the engine's Singleton template.
 */
#include "game/core/store/GameData.h"

#include "engine/instance.h"

namespace game {

GameData& GameData::Instance() { return engine::Singleton<GameData>(); }

}  // namespace game
