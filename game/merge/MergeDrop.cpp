#include "game/merge/MergeDrop.h"

#include "engine/registry.h"
#include "game/merge/MergeBase.h"

namespace game {

ENGINE_REGISTER(MergeDrop)

void MergeDrop::ShowBigDrop(int idx) {
  index = idx;
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(false);
  gameObject()->SetActive(true);
}

void MergeDrop::GetCallback(int amount) {
  if (MergeBase* board = MergeBase::Board()) {
    board->OpenDropItems(index, amount);
    board->ShowStageParticle(true);
  }
  gameObject()->SetActive(false);
}

}  // namespace game
