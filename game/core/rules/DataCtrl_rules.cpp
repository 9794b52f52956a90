// The data store's daily, achievement and reward rules: sign-in availability,
// the reward kind of a sign-in row, achievement texts and progress, the video
// counters, the loading tip and the menu music, the day change of the mode
// play counts and the day's task values, the chest drop and the super-mode
// coin figure. The day's task values and their claims are DataCtrl_daily.cpp's.
//
// A table or list shorter than a rule needs is logged at the use and gives the
// empty answer (no drop, no tip, the default track).
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/system.h"
#include "game/core/rules/AchModeTextureType.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/StoredValue.h"
#include "game/core/services/UtilsCtrl.h"

namespace game {

namespace {

using D = DataObject;

// Runs the day change when the application comes back from a pause. Installed
// by the first day change after start-up, so a pause during loading, before
// the stored values are read, changes nothing.
class DayChangeOnResume : public engine::System {
 public:
  void ApplicationPause(bool paused) override {
    if (!paused) DataCtrl::Instance().GetTicket();
  }
};

// An array of two CommonData values, or nullptr (logged) when it is shorter.
const std::vector<int>* Pair(const std::vector<int>& values, const char* name) {
  if (values.size() >= 2) return &values;
  engine::log::Warn(std::string("data store: CommonData.") + name + " needs two values");
  return nullptr;
}

// The counted value of an achievement type, false for the types without one.
bool AchievementValue(DataCtrl& dc, int type, int& value) {
  switch (type) {
    case 1: value = dc.CurrentLevel - 1; return true;
    case 2: value = dc.levelFailedTimes; return true;
    case 4: value = dc.BrokenBalls; return true;
    case 5: value = dc.brokenBooms; return true;
    case 7: value = dc.GetUnlockedCharacters(); return true;
    case 9: value = dc.LoginDays; return true;
    default: return false;
  }
}

std::string Progress(int value, int target) { return std::to_string(value) + "/" + std::to_string(target); }

}  // namespace

bool DataCtrl::CanSignIn() {
  if (!IsGotTime || LastSignInTime.size() < 3) return false;
  if (DailyReward == 0) return true;
  int days = 0;
  // A stored day that is not a date offers the sign-in, which then stores a good one.
  if (!WholeDaysBetween(LastSignInTime, DateNow, days)) return true;
  return days > 0;
}

bool DataCtrl::CanResetDailyTaskTime() {
  int days = 0;
  return WholeDaysBetween(LocalLastLoginTime, DateNow, days) && days > 0;
}

// The run's level number is read from its stored key, where every change of
// the run's level number is written.
bool DataCtrl::ShowDailySign() {
  const int levelNum = StoredValue::Int(D::LevelNum_Key, 1);
  if (levelNum == 10 && FirstDayAutoShowSignInTenLevel == 0) {
    FirstDayAutoShowSignInTenLevel = 1;
    WriteUserLocalIntData(D::FirstDayAutoShowSignInTenLevel, 1);
    return true;
  }
  if (LocalLastLoginTime.size() <= 2) return false;
  int days = 0;
  return WholeDaysBetween(LocalLastLoginTime, GetTimeNowFormatZero(), days) && days > 0;
}

int DataCtrl::GetDropType(int type) {
  if (type >= 2 && type <= 5) return type + 1;
  return static_cast<int>(DropType::COIN);
}

std::string DataCtrl::GetAchievementCondDesc(int type, int parm) {
  const Localization& L = LocalizationData;
  const std::string* text = nullptr;
  switch (type) {
    case 1: text = &L.condDescLevelClear; break;
    case 2: text = &L.condDescLevelFailed; break;
    case 4: text = &L.condDescDestroyAmount; break;
    case 5: text = &L.condDescBoomAmount; break;
    case 6: text = &L.condDescTankAmount; break;
    case 7: text = &L.condDescCharAmount; break;
    case 8: text = &L.condDescMotionAmount; break;
    case 9: text = &L.condDescLoginDays; break;
    default: return L.completed;
  }
  return UtilsCtrl::GetLocalizeData(*text, parm);
}

std::string DataCtrl::GetAchievementProgress(int type, int parm) {
  int value = 0;
  if (!AchievementValue(*this, type, value) || value >= parm) return {};
  return Progress(value, parm);
}

std::string DataCtrl::GetAchievementedProgress(int type, int parm) {
  int value = 0;
  if (!AchievementValue(*this, type, value)) return {};
  return Progress(value, parm);
}

std::string DataCtrl::GetModeDesc(int mode) {
  switch (mode) {
    case 1: return LocalizationData.modeLevel;
    case 2: return LocalizationData.modeEndless;
    case 3: return LocalizationData.modeAny;
    default: return {};
  }
}

int DataCtrl::GetModeIconIndex(int mode) {
  switch (mode) {
    case 2: return static_cast<int>(AchModeTextureType::EndLessModeIcon);
    case 1: return static_cast<int>(AchModeTextureType::NormalModeIcon);
    default: return static_cast<int>(AchModeTextureType::CoinIcon);
  }
}

int DataCtrl::GetAchievementCleared(int i) { return StoredValue::Int(ItemKey(D::ACHIEVEMENT, i), 0); }

void DataCtrl::SetAchievementClear(int i) { WriteUserLocalIntData(ItemKey(D::ACHIEVEMENT, i), GetAchievementCleared(i) + 1); }

void DataCtrl::AddVideoAdsAmount(ADType aDType) {
  if (aDType == ADType::REVIVE) {
    ++ReviveTimes;
    WriteUserLocalIntData(D::REVIVETIMES, ReviveTimes);
  } else if (aDType == ADType::DOUBLE) {
    ++DoubleAdsAmount;
    WriteUserLocalIntData(D::DOUBLEADSAMOUNT, DoubleAdsAmount);
  }
  ++VideoAdsAmount;
  WriteUserLocalIntData(D::VIDEOADSAMOUNT, VideoAdsAmount);
}

std::string DataCtrl::GetRandomTips() {
  if (TipsLists.empty()) {
    engine::log::Warn("data store: no loading tips to show");
    return {};
  }
  return TipsLists[engine::Random::Range(0, static_cast<int>(TipsLists.size()))].tips;
}

// The menu music: a track drawn from 2 to n - 38 of the n music sources, the
// top of that range standing for the selected character's own music (its
// `bgm` + 9) when it has one. A music list shorter than 40 sources, or a
// character's music beyond it, plays the normal theme.
AudioBGMType DataCtrl::GetRandomBGM() {
  AudioCtrl* audio = AudioCtrl::Instance;
  const int n = audio ? static_cast<int>(audio->audioBGMSources.size()) : 0;
  if (n < 40) {
    engine::log::Warn("data store: " + std::to_string(n) + " music sources, the menu music needs 40: normal theme");
    return AudioBGMType::BGMNORMAL;
  }
  const int top = n - 38;
  int r = engine::Random::Range(2, top + 1);
  if (r == top && SelectedCharacter >= 0 && SelectedCharacter < static_cast<int>(CharacterLists.size())) {
    const int bgm = CharacterLists[SelectedCharacter].bgm;
    if (bgm != -1 && bgm + 9 >= 0 && bgm + 9 < n) r = bgm + 9;
  }
  engine::log::Debug("data store: menu music " + std::to_string(r));
  return static_cast<AudioBGMType>(r);
}

void DataCtrl::GetTicket() {
  engine::GetSystem<DayChangeOnResume>();
  const std::string today = GetTimeNowFormatZero();
  if (LocalLastLoginTime.size() > 1) {
    if (LocalLastLoginTime.size() < 3) return;
    int days = 0;
    // A stored day that is not a date is replaced by today, as an unset one is.
    if (WholeDaysBetween(LocalLastLoginTime, today, days) && days <= 0) return;
  }
  engine::log::Info("data store: new day " + today + ": mode plays and daily tasks reset");
  ResetTicket(today);
  ResetDailyTaskData();
  // The day's values are written without a flush; flushed here with the day
  // just stored, so that a process ended now does not start the new day with
  // yesterday's counters and claims.
  engine::Prefs::Save();
}

void DataCtrl::ResetTicket(const std::string& time) {
  LocalLastLoginTime = time;
  WriteUserLocalStringData(D::LOCALLASTLOGINTIME, time);
  EndlessPlayTimes = 0;
  WriteUserLocalIntData(D::ENDLESSPLAYTIMES, 0);
  SuperPlayTimes = 0;
  WriteUserLocalIntData(D::SUPERPLAYTIMES, 0);
  EndlessAddedTimes = 0;
  WriteUserLocalIntData(D::ENDLESSADDEDTIMES, 0);
  SuperAddedTimes = 0;
  WriteUserLocalIntData(D::SUPERADDEDTIMES, 0);
}

std::vector<DropData> DataCtrl::GetChestDropData(int score) {
  // 1. The band: the highest whose lowest score the score reaches.
  const std::vector<int>* band = nullptr;
  const std::pair<const std::vector<int>*, const char*> bands[] = {
      {&CommonData.superRewardChest3, "superRewardChest3"},
      {&CommonData.superRewardChest2, "superRewardChest2"},
      {&CommonData.superRewardChest1, "superRewardChest1"}};
  for (auto [values, name] : bands) {
    const std::vector<int>* p = Pair(*values, name);
    if (p && (*p)[0] <= score) {
      band = p;
      break;
    }
  }
  if (!band) return {};
  // 2. The chance, in per cent.
  if (engine::Random::Range(1, 100) > (*band)[1]) return {};
  // 3. The row: row number k (from 1) of every coin row stands `weight` times
  // in the pool, so a row comes up in proportion to k times its weight.
  if (BoxRewardLists.empty()) {
    engine::log::Warn("data store: the chest table is empty: no chest drop");
    return {};
  }
  // Walking the pool entry by entry, d drops to 0 or below within row k's
  // `weight` entries exactly when it is at most k × weight on reaching them.
  long long c = 0;
  for (size_t i = 0; i < BoxRewardLists.size(); ++i)
    if (BoxRewardLists[i].type == 1) c += static_cast<long long>(i + 1) * std::max(BoxRewardLists[i].weight, 0);
  long long d = c - 1 <= 1 ? 1 : engine::Random::Range(1, static_cast<int>(std::min<long long>(c - 1, INT_MAX)));
  size_t index = 0;  // where a walk that never gets there ends
  for (size_t i = 0; i < BoxRewardLists.size(); ++i) {
    if (BoxRewardLists[i].type != 1) continue;
    const long long span = static_cast<long long>(i + 1) * std::max(BoxRewardLists[i].weight, 0);
    if (d <= span && span > 0) {
      index = i;
      break;
    }
    d -= span;
  }
  // 4. The drop. The coins go in the big amount, which is what the reward
  // pop-up pays for a coin drop; `amount` carries the same figure.
  const BoxRewardList& row = BoxRewardLists[index];
  DropData drop;
  drop.id = 1;
  drop.secondId = 1;
  drop.DropPosition = "宝箱掉落";
  if (row.type == 1) {
    drop.dropType = DropType::COIN;
    drop.amount = row.parm;
    drop.Amount = row.parm;
  } else if (row.type == 2) {
    if (row.parm < 0 || row.parm >= static_cast<int>(SceneLists.size())) {
      engine::log::Warn("data store: chest row " + std::to_string(index) + " names scene " +
                        std::to_string(row.parm) + ", which the scene list lacks: no chest drop");
      return {};
    }
    const std::vector<int>* chips = Pair(CommonData.chestSceneChips, "chestSceneChips");
    if (!chips) return {};
    drop.dropType = DropType::SCENECHIP;
    drop.id = row.parm;
    drop.secondId = SceneLists[row.parm].secondId;
    drop.amount = engine::Random::Range((*chips)[0], (*chips)[1]);
  } else {
    return {};
  }
  return {std::move(drop)};
}

int DataCtrl::GetSuperRewardCoins(int score) {
  const std::vector<int>* t3 = Pair(CommonData.superRewardCoins3, "superRewardCoins3");
  const std::vector<int>* t2 = Pair(CommonData.superRewardCoins2, "superRewardCoins2");
  const std::vector<int>* t1 = Pair(CommonData.superRewardCoins1, "superRewardCoins1");
  if (!t3 || !t2 || !t1) return 0;
  const int a = std::max(0, score - (*t3)[0]);
  const int b = std::max(0, score - a - (*t2)[0]);
  const int c = std::max(0, score - a - b - (*t1)[0]);
  auto per = [](int part, int divisor) { return divisor == 0 ? 0 : part / divisor; };
  return per(a, (*t3)[1]) + per(b, (*t2)[1]) + per(c, (*t1)[1]);
}

}  // namespace game
