/*
 * Registers ScrollViewCtrl; its paging behaviour comes from PagedScrollView.
 */
#include "game/ui/ScrollViewCtrl.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(ScrollViewCtrl)

}  // namespace game
