/*
 * Sells a timed speed-up from a pop-up, reading its rate, time and price from MergeDataCtrl when
 * the pop-up is filled or a button is pressed. The stone purchase, the video and the callback all
 * go through Pay with the ticket of a showing. Grant then writes the boost into MergeDataCtrl and
 * has the board switch it on.
 */
#include "game/merge/MergeSpeedup.h"

#include "engine/registry.h"
#include "game/core/sdk/ZilManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUI.h"

namespace game {

ENGINE_REGISTER(MergeSpeedup)

void MergeSpeedup::Awake() {
  MergeUI::SetText(titleText, MergeUI::Texts().incomeSpeedup);
  MergeUI::SetText(freeText, MergeUI::Texts().free);
}

void MergeSpeedup::OnBtnSpeedUp() {
  const MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  const Localization& texts = MergeUI::Texts();
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  // Read before ShowOffer: it tells a new showing from the refill of an open pop-up (RefreshUI),
  // which must stay the same showing and so skips ShowOffer.
  const bool open = gameObject()->activeSelf();
  if (MergeBase* board = MergeBase::Board()) board->ShowStageParticle(false);
  MergeUI::SetText(timeText, UtilsCtrl::GetLocalizeData(texts.speedupTime, b->speedUpTimeAdd));
  MergeUI::SetText(rateText, "x" + std::to_string(b->speedUpRate));
  MergeUI::SetText(stonesText, std::to_string(b->speedUpCostStones));
  const bool extra = b->isSpeedUpExtraShow;
  if (engine::Image* image = bg.get()) image->color = extra ? engine::Color::green() : engine::Color::white();
  MergeUI::SetText(descText,
                   UtilsCtrl::GetLocalizeData(extra ? texts.speedupExtraDesc : texts.speedupDesc, b->speedUpRate));
  MergeUI::Show(particle, extra);
  if (!open) ShowOffer();
}

void MergeSpeedup::RefreshUI() {
  if (gameObject()->activeSelf()) OnBtnSpeedUp();
}

void MergeSpeedup::OnBtnBuy() {
  const MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b || !MergeUI::HasStones(b->speedUpCostStones)) return;
  Pay(offer_.Current(), [b] {
    const int cost = b->speedUpCostStones;
    MergeUI::SpendStones(cost);
    // Sent after SpendStones, so the StonesAmount reported is read once the price has been taken.
    ZilManager::Instance().ZilEventCostCoins(MergeBase::Lev(), "钻石", "商店加速", cost,
                                             DataCtrl::Instance().StonesAmount);
    Grant(b->speedUpRate, static_cast<float>(b->speedUpTimeAdd));
  });
}

void MergeSpeedup::OnBtnFreeBuy() {
  const MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  // Copied by value: the fields in MergeDataCtrl can change to another offer while the video
  // plays.
  const int rate = b->speedUpRate;
  const float timeAdd = static_cast<float>(b->speedUpTimeAdd);
  AskVideo(ADID::MergeEarningSixtySec, "加速收益", "合成加速", [this, rate, timeAdd](const MergeOffer::Ticket& showing) {
    Pay(showing, [rate, timeAdd] { Grant(rate, timeAdd); });
  });
}

void MergeSpeedup::SpeedUpCallBack() {
  if (const MergeDataCtrl* b = MergeDataCtrl::Instance.get())
    Pay(offer_.Current(), [b] { Grant(b->speedUpRate, static_cast<float>(b->speedUpTimeAdd)); });
}

void MergeSpeedup::OnBtnClose() {
  if (MergeBase::OutsideRun()) MergeBase::PlaySfx(AudioSFXType::SELECT);
  HideOffer();
}

void MergeSpeedup::Grant(int rate, float timeAdd) {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  MergeBase* board = MergeBase::Board();
  // Both are checked before anything is written, so no time is added that the board is not told
  // about.
  if (!b || !board) return;
  b->speedUpBuff = rate;  // replaces a running rate, also a higher one
  // With 40 s left, a 120 s offer makes 160 s, all of it at the new rate.
  b->speedUpTimeCount += timeAdd;
  board->SetSpeedUp(true);
}

}  // namespace game
