#include "game/merge/MergeNewLevel.h"

#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"

namespace game {

ENGINE_REGISTER(MergeNewLevel)

namespace {

int AdStones() {
  DataCtrl& data = DataCtrl::Instance();
  const MergeBaseList* row = data.MergeBaseRow(data.MergeMaxLevelRow());
  return row ? row->adStones : 0;
}

void AddStones(int stones) {
  if (UtilsCtrl* utils = UtilsCtrl::Instance.get()) utils->AddStones(stones, true, true);
}

}  // namespace

void MergeNewLevel::ShowNewMax() {
  const MergeDataCtrl* boosts = MergeDataCtrl::Instance.get();
  if (boosts && boosts->isAutoMerge) {
    if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::GET);
    AddStones(AdStones());
    return;
  }
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(false);
  gameObject()->SetActive(true);
}

void MergeNewLevel::GetStones(int rate) {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::MergeAddCoin);
  AddStones(rate * AdStones());
  gameObject()->SetActive(false);
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(true);
}

}  // namespace game
