/*
 * Turns elapsed time into coins, board events and boost countdowns. Update adds each frame's
 * milliseconds to the slot timers in MergeUtils and credits a slot once its timer reaches
 * IncomeCycle. Tick moves the counters in MergeDataCtrl on by one second and calls the board when
 * something is due. OnApplicationPause stamps the time on leaving; after a long absence the return
 * goes through the server time request to OfflineCallback.
 */
#include "game/merge/MergeIdle.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/startup/SdkCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/UIOffline.h"

namespace game {

ENGINE_REGISTER(MergeIdle)

void MergeIdle::Start() { InvokeRepeating("Tick", [this] { Tick(); }, 0, 1); }

// The factor is 2 less the buff over the rate, and a running speed-up divides it by the rate. For
// 3000 ms at rate 2, no buff gives 2.0 and 6000 ms, and a buff of 100 gives 1.5 and 4500 ms; the
// speed-up halves these to 3000 and 2250.
float MergeIdle::IncomeCycle(int uiIncomeDuration) {
  const MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  const float rate = static_cast<float>(b ? b->speedUpRate : 2);
  const float boost = b && b->isSpeedUp ? 1.0f / rate : 1.0f;
  const float s = DataCtrl::Instance().GetBuffSpeedUp();
  return boost * ((200.0f - s / rate) / 100.0f) * static_cast<float>(uiIncomeDuration);
}

void MergeIdle::Update() {
  DataCtrl& data = DataCtrl::Instance();
  MergeUtils* utils = MergeUtils::Instance.get();
  if (data.MergeMaxLevel < 1 || !utils) return;
  const MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  const int ms = static_cast<int>(engine::Time::deltaTime() * 1000.0f);
  const int slots = std::min(static_cast<int>(data.MergePosObjLists.size()), MergeUtils::kSlots);
  DataCtrl::OneFlush flush;  // every credit of the frame, one flush
  MergeBase* board = nullptr;
  for (int slot = 0; slot < slots; ++slot) {
    const int code = data.MergePosObjLists[static_cast<size_t>(slot)];
    const MergeBaseList* row = code >= 1 ? data.MergeBaseRow(code) : nullptr;
    if (!row) continue;
    // A slot whose code is below 1 or has no table row never gets here, so its timer is not
    // advanced.
    int& timer = utils->timePassLists[static_cast<size_t>(slot)];
    timer += ms;
    if (IncomeCycle(row->uiIncomeDuration) > static_cast<float>(timer)) continue;
    timer = 0;  // what went beyond the cycle is dropped
    // The buff is a percentage and the division rounds down: 15 coins at 110 make 1650, which pays
    // 16. MergeItem::SetCoinsText repeats this formula for the label, so the two must change
    // together.
    mpz_class coins = row->uiIncome * data.GetBuffIncome();
    mpz_fdiv_q_ui(coins.get_mpz_t(), coins.get_mpz_t(), 100);
    const bool outside = MergeBase::OutsideRun();
    if (UtilsCtrl* u = UtilsCtrl::Instance.get()) u->AddCoins(coins, true, outside);
    if (b && b->MergeItemActive) {
      if (!board) board = MergeBase::Board();
      if (board) board->AddCoinsAnim(slot);
    }
  }
}

void MergeIdle::Tick() {
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) return;
  b->gamePassedSeconds += 1;
  // Without a board the rest of the tick is skipped, so the boost countdowns stand still too.
  MergeBase* board = MergeBase::Board();
  if (!board) return;
  if (b->isAutoMerge) {
    // Lowered before the test, so the tick that reaches 0 ends automatic merging without a last
    // merge. A count of 3 with a merge due every second merges at 2 and 1 and stops at 0.
    b->autoMergeTimeCount = std::max(b->autoMergeTimeCount - 1, 0.0f);
    b->autoMergeTimePassed += 1;
    if (b->autoMergeTimeCount > 0) {
      board->RefreshAutoMerteTime();
      if (b->autoMergeTimePassed >= b->autoMergeTimeDuration) {
        b->autoMergeTimePassed = 0;
        board->AutoMerge();
      }
    } else {
      board->SetAutoMerge(false);
    }
  }
  if (DataCtrl::Instance().MergeMaxLevel < 1) return;
  const float now = engine::Time::time();
  if (board->isDropable && now - b->timeBegin >= b->dropDuration) {
    // Restarted before the attempt, so after a failed one the next try waits a full dropDuration.
    b->timeBegin = now;
    if (board->CreateOneDrop(b->dropTimes)) ++b->dropTimes;  // a full board wastes the attempt
  }
  if (board->isUFODropable && now - b->timeBeginUFO >= b->ufoDropDuration) {
    b->timeBeginUFO = now;
    board->ShowUFO(true);
  }
  // Both offer counters move only while no speed-up runs. The tick that shows the offer does not
  // count towards its display time, because that is the other branch.
  if (!b->isSpeedUp) {
    b->timeSpeedUpExtraPassed += 1;
    if (!b->isSpeedUpExtraShow && b->timeSpeedUpExtraPassed >= static_cast<float>(b->speepUpExtraDuration)) {
      b->timeSpeedExtraBegin = 0;
      board->ShowSpeedUpExtra();
    } else if (b->isSpeedUpExtraShow) {
      b->timeSpeedExtraBegin += 1;
      if (b->timeSpeedExtraBegin >= static_cast<float>(b->speepUpExtraContinued)) {
        b->timeSpeedExtraBegin = 0;
        board->ResetSpeedUpExtra();
      }
    }
  }
  if (b->isSpeedUp) {
    // A count of 3 refreshes the text at 2 and 1 and ends the boost at 0; the two countdowns below
    // work alike.
    b->speedUpTimeCount = std::max(b->speedUpTimeCount - 1, 0.0f);
    if (b->speedUpTimeCount > 0) board->RefreshSpeedUpText(); else board->SetSpeedUp(false);
  }
  if (b->isIncomeSpeedUp) {
    b->incomeSpeedUpTimeCount = std::max(b->incomeSpeedUpTimeCount - 1, 0.0f);
    if (b->incomeSpeedUpTimeCount > 0) board->RefreshIncomeSpeedUpText(); else board->SetIncomeSpeedUp(false);
  }
  if (b->isDiscountSpeedUp) {
    b->discountSpeedUpTimeCount = std::max(b->discountSpeedUpTimeCount - 1, 0.0f);
    if (b->discountSpeedUpTimeCount > 0) board->RefreshDiscountSpeedUpText(); else board->SetDiscountSpeedUp(false);
  }
}

bool MergeIdle::IsLongPause(std::chrono::system_clock::time_point from, std::chrono::system_clock::time_point to) {
  auto span = to - from;
  if (span < decltype(span)::zero()) span = decltype(span)::zero();
  return span >= kOfflinePause;
}

void MergeIdle::OnApplicationPause(bool paused) {
  if (!DataCtrl::Instance().UserGuideDone) return;
  MergeDataCtrl* b = MergeDataCtrl::Instance.get();
  if (!b) {
    engine::log::Warn("MergeIdle: no merge clock state to time the pause");
    return;
  }
  if (paused) {
    b->pausedTime = engine::DeviceClock::Now();
    return;
  }
  if (!IsLongPause(b->pausedTime, engine::DeviceClock::Now())) return;
  SdkCtrl* sdk = SdkCtrl::Instance.get();
  if (!sdk) {
    engine::log::Warn("MergeIdle: no start-up object to ask for the server time");
    return;
  }
  // The reply can arrive after this object is gone; the callback then gets null from the Ref and
  // does nothing.
  engine::Ref<MergeIdle> self(this);
  sdk->GetTimeFormNet([self] {
    if (MergeIdle* idle = self.get()) idle->OfflineCallback();
  });
}

void MergeIdle::OfflineCallback() {
  UtilsCtrl* utils = UtilsCtrl::Instance.get();
  engine::GameObject* popup = utils ? utils->offlineObj.get() : nullptr;
  UIOffline* offline = popup ? popup->GetComponent<UIOffline>() : nullptr;
  if (!offline) {
    engine::log::Warn("MergeIdle: back after a long pause, but the scene has no offline pop-up");
    return;
  }
  offline->OnBackGameOffline(DataCtrl::Instance().GetOfflineTimeCount());
}

}  // namespace game
