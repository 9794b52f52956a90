// The merge board's switches of the temporary boosts (speed-up, income and
// discount airdrops, automatic merging), the limited speed-up offer and the
// countdown texts. The pop-ups switch a boost on after setting its factor
// and adding its time; only the one-second tick switches it off.
#include <cmath>

#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeSpeedup.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void Show(const engine::Ref<engine::Text>& text, bool on) {
  if (engine::Text* t = text.get()) t->gameObject()->SetActive(on);
}

// The countdown: the text shown with the seconds left, rounded up, as mm:ss.
void Countdown(const engine::Ref<engine::Text>& text, float secondsLeft) {
  engine::Text* t = text.get();
  if (!t) return;
  t->gameObject()->SetActive(true);
  // Rounding up keeps the last second visible: 0.2 seconds left is passed on as 1, and 59.3 as 60.
  // The text reaches zero only when no time is left.
  t->text = UtilsCtrl::FormatTimeNoHour(static_cast<int>(std::ceil(secondsLeft)));
}

void RefreshSpeedupPopup(const engine::Ref<engine::GameObject>& popup) {
  if (engine::GameObject* go = popup.get())
    if (auto* speedup = go->GetComponent<MergeSpeedup>()) speedup->RefreshUI();
}

}  // namespace

// Callers must have checked that MergeDataCtrl exists, since it is dereferenced here without a
// test. `running` selects the flag to write, and the flag is written before ShowCoinsParticle,
// which reads it.
void MergeBase::SwitchBoost(const engine::Ref<engine::Text>& countdown, bool MergeDataCtrl::*running, bool on) {
  Show(countdown, on);
  MergeDataCtrl::Instance.get()->*running = on;
  ShowCoinsParticle();
}

void MergeBase::SetSpeedUp(bool on) {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  SwitchBoost(speedUpText, &MergeDataCtrl::isSpeedUp, on);
  if (on) {
    ShowBuffText();
    RefreshSpeedUpText();
  } else {
    // The pop-up sets the factor before switching on, so only the off branch touches it.
    b->speedUpBuff = 1;
    ShowBuffText();
    // The end of a speed-up also withdraws the limited offer and starts the wait for it again from
    // zero.
    ResetSpeedUpExtra();
  }
}

void MergeBase::SetIncomeSpeedUp(bool on) {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  SwitchBoost(incomeSpeedUpText, &MergeDataCtrl::isIncomeSpeedUp, on);
  if (!on) b->incomeSpeedUpBuff = 1;
  ShowBuffText();
  if (on) RefreshIncomeSpeedUpText();
}

void MergeBase::SetDiscountSpeedUp(bool on) {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  SwitchBoost(discountSpeedUpText, &MergeDataCtrl::isDiscountSpeedUp, on);
  // The factor must be back at 1 before ShowQuickBuyCost asks for the price, or the button would
  // keep showing and charging the discounted one.
  if (!on) b->discountSpeedUpBuff = 1;
  ShowBuffText();
  ShowQuickBuyCost();
  if (on) RefreshDiscountSpeedUpText();
}

void MergeBase::SetAutoMerge(bool on) {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  // This switch bypasses SwitchBoost because automatic merging has its own particle and does not
  // count towards the coins particle.
  Show(autoMergeTimeText, on);
  b->isAutoMerge = on;
  Show(autoMergeParticle, on);
  if (on) {
    // CheckIdleGuide returns early while automatic merging runs, so a hint already on screen has
    // to be taken down here.
    ResetIdleTimeCount();
    RefreshAutoMerteTime();
  }
}

void MergeBase::ShowCoinsParticle() {
  const MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  // The particle is shared by three boosts: when one ends while another still runs, it stays on.
  Show(coinsParticle, b && (b->isSpeedUp || b->isIncomeSpeedUp || b->isDiscountSpeedUp));
}

void MergeBase::ShowSpeedUpExtra() {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  b->isSpeedUpExtraShow = true;
  if (engine::GameObject* badge = speedUpExtra.get()) {
    badge->SetActive(true);
    // The caption is expected on the badge's first child; a badge without children or without a
    // Text there is shown with its caption unchanged.
    if (badge->transform()->childCount() > 0)
      if (auto* label = badge->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
        label->text = UtilsCtrl::GetLocalizeData(DataCtrl::Instance().LocalizationData.limitedTime, b->speedUpRateExtra);
  }
  // The limited rate, time and cost are put in force before the open pop-up is told to refresh.
  b->SetExtraOffer();
  RefreshSpeedupPopup(speedUpObj);
}

void MergeBase::ResetSpeedUpExtra() {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  b->isSpeedUpExtraShow = false;
  // Without this the time already waited would count towards the next limited offer.
  b->timeSpeedUpExtraPassed = 0;
  Show(speedUpExtra, false);
  b->SetNormalOffer();
  RefreshSpeedupPopup(speedUpObj);
}

void MergeBase::RefreshSpeedUpText() {
  if (const MergeDataCtrl* b = MergeDataCtrl::Instance.get()) Countdown(speedUpText, b->speedUpTimeCount);
}

void MergeBase::RefreshIncomeSpeedUpText() {
  if (const MergeDataCtrl* b = MergeDataCtrl::Instance.get()) Countdown(incomeSpeedUpText, b->incomeSpeedUpTimeCount);
}

void MergeBase::RefreshDiscountSpeedUpText() {
  if (const MergeDataCtrl* b = MergeDataCtrl::Instance.get())
    Countdown(discountSpeedUpText, b->discountSpeedUpTimeCount);
}

void MergeBase::RefreshAutoMerteTime() {
  if (const MergeDataCtrl* b = MergeDataCtrl::Instance.get()) Countdown(autoMergeTimeText, b->autoMergeTimeCount);
}

}  // namespace game
