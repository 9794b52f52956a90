// The meta-progression screens' queries of the data store.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "engine/log.h"
#include "engine/platform.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"

namespace game {

// Returns hours, minutes, seconds, credited offline minutes and total seconds. An absence of 11107
// s with 20 minutes played gives {3, 5, 7, 165, 11107} if the cap is no lower; unusable times give
// five zeros.
std::vector<int> DataCtrl::GetOfflineTimeCount() {
  std::vector<int> out(5, 0);
  if (!IsGotTime || LoginTime.size() <= 2 || TimeNow.size() <= 2) return out;
  std::chrono::system_clock::time_point from, to;
  if (!engine::DeviceClock::Parse(LoginTime, from) || !engine::DeviceClock::Parse(TimeNow, to)) {
    engine::log::Warn("GetOfflineTimeCount: \"" + LoginTime + "\" or \"" + TimeNow + "\" is not a date; no absence");
    return out;
  }
  int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
  if (seconds < 0) seconds = 0;  // a clock set back: no absence, never a negative one
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds / 60 % 60;
  // Minutes already played come off the absence; without a MergeDataCtrl nothing is taken off.
  int64_t played = 0;
  if (MergeDataCtrl* merge = MergeDataCtrl::Instance) played = static_cast<int64_t>(merge->gamePassedSeconds / 60);
  int64_t offline = hours * 60 + minutes - played;
  // The cap comes after the subtraction: 600 minutes away, 30 played and a cap of 480 credit 480,
  // not 450.
  offline = std::min<int64_t>(offline, CommonData.offlineTimeCountMax);
  auto clampInt = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
  out[0] = clampInt(hours);
  out[1] = static_cast<int>(minutes);
  out[2] = static_cast<int>(seconds % 60);
  out[3] = clampInt(offline);
  out[4] = clampInt(seconds);
  return out;
}

// One locked character of kind 19 is enough; Dial::GetRandomReward and Dial::UpdateTip both depend
// on this answer.
bool DataCtrl::CanUnlockCharacterMergeMode() {
  for (const CharacterList& row : CharacterLists)
    if (row.unlockedType == 19 && GetCharacterNewLocked(row.secondId)) return true;
  return false;
}

}  // namespace game
