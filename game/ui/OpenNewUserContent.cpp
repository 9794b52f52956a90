/*
 * Shows the menu's feature buttons according to level and merge progress, and keeps the wheel
 * button in step with the spins in use. CheckUnlockContent applies the gates and ends with the
 * wheel's refresh. The spin count and slot times live in DataCtrl, and UtilsCtrl supplies the time
 * to wait on; lastNotExpiredTime and NextUnlockDialTime keep it for the countdown and the tip.
 * Update redraws the countdown and, once the first slot is old enough, has CanOpenDial set the
 * wheel's widgets again.
 */
#include "game/ui/OpenNewUserContent.h"

#include <cstdio>
#include <ctime>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/Dial.h"
#include "game/ui/Msg.h"
#include "game/core/store/SystemLanguage.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<OpenNewUserContent> OpenNewUserContent::Instance;

ENGINE_REGISTER(OpenNewUserContent)

namespace {

using Clock = std::chrono::system_clock;

void Show(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.get()) button->gameObject()->SetActive(on);
}

void Clickable(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.get()) button->SetInteractable(on);
}

void ShowText(const engine::Ref<engine::Text>& t, bool on) {
  if (engine::Text* text = t.get()) text->gameObject()->SetActive(on);
}

int SpinsInUse() { return DataCtrl::Instance().mainViewOpenDialRotateAmount; }

}  // namespace

// Without a UIManager the level counts as 1, which keeps the four level gates below closed.
int OpenNewUserContent::LevelNum() { return UIManager::_instance ? UIManager::_instance->LevelNum : 1; }

bool OpenNewUserContent::CanUseSkill() { return LevelNum() > 1; }

bool OpenNewUserContent::CanShowCleanScreen() { return LevelNum() > 2; }

bool OpenNewUserContent::CanGetSupertModeTicket() { return LevelNum() > 10; }

bool OpenNewUserContent::CanGetDrakModeTicket() { return LevelNum() > 20; }

// The limits are exclusive: level 10 shows the task button but not the auto-merge button, which
// needs 11.
void OpenNewUserContent::CheckUnlockContent() {
  DataCtrl& data = DataCtrl::Instance();
  const int level = LevelNum();
  Show(CharacterStoreButton, data.isGetFirstCharacter());
  Show(SpeedEarnButton, data.MergeMaxLevel > 2);
  Show(StoneButton, data.MergeMaxLevel > 1);
  Show(ShopButton, data.MergeMaxLevel > 4);
  Show(TaskButton, level > 9);
  Show(SortBoardButton, level > 14);
  Show(AutoMergeButton, level > 10);
  Show(CleanScreenButton, CanShowCleanScreen());
  WheelButtonRefresh();
}

void OpenNewUserContent::WheelButtonRefresh() {
  const int level = LevelNum();
  // The level is tested first, so below kDialLevel CanOpenDial and its changes to the widgets are
  // skipped.
  if (level >= kDialLevel && CanOpenDial()) {
    Show(DialTipButton, false);
    if (SpinsInUse() != 0) {
      RefreshNextUnlockDialTime();
      ShowText(DialTimeText, true);
    } else {
      ShowText(DialTimeText, false);
    }
    Clickable(DialButton, true);
    return;
  }
  RefreshNextUnlockDialTime();
  Show(DialTipButton, true);
  ShowText(DialTimeText, true);
  // Too low a level hides the button altogether; with the level reached but the spins used up, it
  // is only made unclickable.
  if (level < kDialLevel) {
    Show(DialButton, false);
  } else {
    Clickable(DialButton, false);
  }
}

// More than a query: it also updates the wheel's own UI and sets the tip, the countdown and the
// button. The unlock check runs before the count is read, so a change it makes to the count
// already shows in n.
bool OpenNewUserContent::CanOpenDial() {
  UtilsCtrl::AutoCheckMainViewDialRotateAmountUnlock();
  if (Dial* wheel = Dial::Instance.get()) wheel->UpdateUI();
  const int n = SpinsInUse();
  if (n >= UtilsCtrl::kDialSlots) {
    Show(DialTipButton, true);
    ShowText(DialTimeText, true);
    Clickable(DialButton, false);
  } else {
    Show(DialTipButton, false);
    RefreshNextUnlockDialTime();
    ShowText(DialTimeText, n != 0);
    Clickable(DialButton, true);
  }
  return n < UtilsCtrl::kDialSlots;
}

// Looks up the stored time again and derives the next unlock from it. An empty or unparsable text
// leaves NextUnlockDialTime at its earlier value.
void OpenNewUserContent::RefreshNextUnlockDialTime() {
  lastNotExpiredTime = UtilsCtrl::GetLastNotExpiredMainViewOpenDialTime();
  if (lastNotExpiredTime.empty()) return;
  Clock::time_point t;
  if (engine::DeviceClock::Parse(lastNotExpiredTime, t)) NextUnlockDialTime = t + UtilsCtrl::kDialSlotHold;
}

void OpenNewUserContent::Update() {
  int interval = UpdateFrameInterval;
  // The interval is used as a divisor below, so zero must not get through. The warning is given
  // once, not every frame.
  if (interval < 1) {
    if (!warnedInterval_) {
      warnedInterval_ = true;
      engine::log::Warn("OpenNewUserContent: UpdateFrameInterval " + std::to_string(interval) +
                        " is below 1; the wheel's countdown is checked every frame");
    }
    interval = 1;
  }
  if (engine::Time::frameCount() % interval != 0) return;
  if (LevelNum() < kDialLevel || SpinsInUse() == 0 || lastNotExpiredTime.empty()) return;
  ShowDialCountdown();
  // Slot 0 read in place (an empty slot is now, a text that is no date too).
  const Clock::time_point now = engine::DeviceClock::Now();
  // Starting from now makes an empty or unreadable slot zero hours old.
  Clock::time_point first = now;
  const std::string& slot0 = DataCtrl::Instance().LastMainViewDialRotateTime;
  if (!slot0.empty() && !engine::DeviceClock::Parse(slot0, first)) first = now;
  if (now - first >= std::chrono::hours(OpenDialButtonTimeLimit)) CanOpenDial();
}

void OpenNewUserContent::ShowDialCountdown() {
  engine::Text* text = DialTimeText.get();
  if (!text) return;
  // Dropping the fraction of now keeps the count on whole seconds: at 11:59:58.7 with an unlock at
  // 12:00:00 it shows 00:00:02.
  const Clock::time_point now = std::chrono::floor<std::chrono::seconds>(engine::DeviceClock::Now());
  const long long left = std::chrono::floor<std::chrono::seconds>(NextUnlockDialTime - now).count();
  char buf[kSpanText];
  const int n = FormatTimeSpan(left, buf);
  // The label is written only when the text differs, so checks within the same second leave it
  // alone.
  if (text->text.size() != static_cast<size_t>(n) || text->text.compare(0, std::string::npos, buf, n) != 0)
    text->text.assign(buf, static_cast<size_t>(n));
}

// Writes [-][d.]hh:mm:ss into `out`, which must hold kSpanText characters, and returns the length.
// 93784 seconds become 1.02:03:04 and -5 becomes -00:00:05.
int OpenNewUserContent::FormatTimeSpan(long long seconds, char* out) {
  const bool negative = seconds < 0;
  // Negating in unsigned arithmetic also works for the lowest long long, whose negative does not
  // fit the signed type.
  unsigned long long s = negative ? 0ULL - static_cast<unsigned long long>(seconds) : seconds;
  const unsigned long long days = s / 86400;
  s %= 86400;
  const unsigned h = static_cast<unsigned>(s / 3600), m = static_cast<unsigned>(s / 60 % 60),
                 sec = static_cast<unsigned>(s % 60);
  const char* sign = negative ? "-" : "";
  if (days > 0) return std::snprintf(out, kSpanText, "%s%llu.%02u:%02u:%02u", sign, days, h, m, sec);
  return std::snprintf(out, kSpanText, "%s%02u:%02u:%02u", sign, h, m, sec);
}

// Simplified Chinese gets the 24-hour form and other languages the 12-hour one: 15:04:05 or
// 3:04:05 PM.
std::string OpenNewUserContent::LongTimeText(Clock::time_point t) {
  const std::time_t tt = Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);  // the device clock's UTC reading is its local time
  char buf[kSpanText];
  if (IsChineseSimplified(engine::Platform::systemLanguage())) {
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  } else {
    // Hours 0 and 12 both leave a remainder of 0 and must read 12, as in 12:05:00 AM for five past
    // midnight.
    const int h12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
  }
  return buf;
}

// HideDialButton acts only after this flag is set.
void OpenNewUserContent::DialButtonClick() { DataCtrl::Instance().isMainViewOpenDial = true; }

void OpenNewUserContent::DialCantClickTip() {
  if (Msg* msg = Msg::Instance()) msg->ShowMsg("次数已用完，将在 " + LongTimeText(NextUnlockDialTime) + " 刷新", false);
}

// Clears the flag first, so a repeated call does nothing. With spins in use it brings back the
// countdown, and with no slot left it also shows the tip and blocks the button.
void OpenNewUserContent::HideDialButton() {
  DataCtrl& data = DataCtrl::Instance();
  if (!data.isMainViewOpenDial) return;
  data.isMainViewOpenDial = false;
  const int n = SpinsInUse();
  if (n == 0) return;
  RefreshNextUnlockDialTime();
  ShowText(DialTimeText, true);
  if (n >= UtilsCtrl::kDialSlots) {
    Show(DialTipButton, true);
    Clickable(DialButton, false);
  }
}

// Shows the buttons whatever the level, without changing whether they can be clicked. The next
// CheckUnlockContent applies the gates again.
void OpenNewUserContent::AdministratorMode() {
  for (const engine::Ref<engine::Button>* b :
       {&CharacterStoreButton, &SpeedEarnButton, &StoneButton, &ShopButton, &TaskButton, &SortBoardButton,
        &DialButton, &AutoMergeButton, &CleanScreenButton})
    Show(*b, true);
  Show(DialTipButton, false);
}

}  // namespace game
