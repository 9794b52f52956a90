#include "game/meta/UIChest.h"

#include <string>

#include "engine/log.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(UIChest)

void UIChest::ShowChest(int score) { engine::log::Info("UIChest: ShowChest(" + std::to_string(score) + ")"); }

}  // namespace game
