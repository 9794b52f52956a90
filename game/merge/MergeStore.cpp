#include "game/merge/MergeStore.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(MergeStore)

void MergeStore::UnlockBuff(int /*buffIdx*/, int /*buffType*/) {}

}  // namespace game
