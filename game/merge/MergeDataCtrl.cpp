#include "game/merge/MergeDataCtrl.h"

#include "engine/registry.h"

namespace game {

engine::Instance<MergeDataCtrl> MergeDataCtrl::Instance;

ENGINE_REGISTER(MergeDataCtrl)

}  // namespace game
