#include "game/meta/RedDotTips.h"

#include "engine/registry.h"

namespace game {

engine::Instance<RedDotTips> RedDotTips::Instance;

ENGINE_REGISTER(RedDotTips)

void RedDotTips::RefreshSelectionTips() { ++selectionRefreshCount; }

}  // namespace game
