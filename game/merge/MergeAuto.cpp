/*
 * Fills the pop-up's texts and turns paid showings into automatic merging time. The button asks
 * for a video and its callback hands that showing's ticket to Pay, while AutoCallBack passes the
 * current one. Both give Grant as the reward, which extends the shared countdown and switches the
 * board on.
 */
#include "game/merge/MergeAuto.h"

#include "engine/registry.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(MergeAuto)

void MergeAuto::Awake() {
  const Localization& texts = MergeUI::Texts();
  MergeUI::SetText(title, texts.autoMerge);
  MergeUI::SetText(titleText, texts.autoMergeTitle);
  if (const MergeDataCtrl* b = MergeDataCtrl::Instance.get())
    MergeUI::SetText(desc, UtilsCtrl::GetLocalizeData(texts.autoMergeDesc, b->autoMergeTimeDuration, b->autoMergeTime));
}

void MergeAuto::ShowAutoMerge() { ShowOffer(); }

void MergeAuto::OnBtnAutoMerge() {
  AskVideo(ADID::MergeEarningSixtySec, "加速收益", "合成加速",
           [this](const MergeOffer::Ticket& showing) { Pay(showing, [] { Grant(); }); });
}

void MergeAuto::AutoCallBack() {
  Pay(offer_.Current(), [] { Grant(); });
}

void MergeAuto::OnBtnClose() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  HideOffer();
}

void MergeAuto::Grant() {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  MergeBase* board = MergeBase::Board();
  // Checked before anything changes, so no time is credited when there is no board to switch on.
  if (!b || !board) return;
  if (!b->isAutoMerge) b->autoMergeTimePassed = 0;  // the first step a full step later
  b->autoMergeTimeCount += b->autoMergeTime;
  board->SetAutoMerge(true);
}

}  // namespace game
