// The data store's character rules: how a character is addressed, what its
// unlock condition reads and whether it is met, the video counters, the random,
// trial and wheel picks, skins, upgrades, skill texts, the character shop's
// daily dot and the administrator panel's snapshot of locked characters.
//
// Characters are rows of CharacterLists: `id` is the row index, `secondId` the
// stable id under which every per-character value is stored. A row index
// outside the table is logged and gives the empty answer.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/GameDataManager.h"
#include "game/core/store/StoredValue.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/sdk/ZilManager.h"
#include "game/meta/MergeUnlockType.h"

namespace game {

namespace {

using D = DataObject;
using U = MergeUnlockType;

// The administrator panel's snapshot, kept in the store until it is restored
// (an int list under this key), so that a process killed while the panel is
// open still locks the test unlocks again when the panel closes next time.
const std::string kNoUnlockListKey = "noUnlockList";
constexpr int kTestUnlockCount = 60;  // the panel unlocks ids 0 to 59

const CharacterList* Row(DataCtrl& dc, int id, const char* what) {
  if (id >= 0 && id < static_cast<int>(dc.CharacterLists.size())) return &dc.CharacterLists[id];
  engine::log::Warn(std::string("data store: ") + what + ": no character row " + std::to_string(id));
  return nullptr;
}

int Kind(const CharacterList& row) { return row.unlockedType; }

std::string Pair(int value, int target) { return std::to_string(value) + "/" + std::to_string(target); }

// A uniformly drawn element of `candidates`, -1 when there is none.
int Pick(const std::vector<int>& candidates) {
  if (candidates.empty()) return -1;
  return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

void StoreTrialList(DataCtrl& dc) { GameDataManager::SetIntList(D::CHARACTERTRIALLIST, dc.CharacterTrialLists); }

bool HasSnapshot() { return engine::Prefs::HasKey(kNoUnlockListKey + "IntList"); }

// A use count under `key`: 1 on first use, else one more; stored without a flush.
int CountUse(const std::string& key) {
  int count = engine::Prefs::HasKey(key) ? StoredValue::Int(key, 0) + 1 : 1;
  engine::Prefs::SetInt(key, count);
  return count;
}

}  // namespace

int DataCtrl::GetLocalCharSecondId() {
  int stored = StoredValue::Int(D::SELECTEDCHARACTERID, 0);
  for (const CharacterList& row : CharacterLists) {
    if (row.secondId == stored) {
      SelectedCharacter = row.id;
      return row.id;
    }
  }
  return 0;
}

int DataCtrl::GetCharacterID(int secondId) {
  for (const CharacterList& row : CharacterLists)
    if (row.secondId == secondId) return row.id;
  return -1;
}

std::string DataCtrl::GetUnlockDesc(int id) {
  const CharacterList* row = Row(*this, id, "GetUnlockDesc");
  if (!row) return {};
  const Localization& L = LocalizationData;
  const int parm = row->parm;
  switch (static_cast<U>(Kind(*row))) {
    case U::REVIVETIME: return UtilsCtrl::GetLocalizeData(L.reviveTimes, Pair(ReviveTimes, parm));
    case U::SIGNDAYS: return UtilsCtrl::GetLocalizeData(L.signInDay, Pair(DailyReward, parm));
    case U::RANDOMSTONES: return UtilsCtrl::GetLocalizeData(L.stonesUnlock, parm);
    case U::LEVELSCORES: return UtilsCtrl::GetLocalizeData(L.levelScoreUnlock, Pair(SumPassLVrecord, parm));
    // Nothing counts these runs: the current value always reads 0.
    case U::PASS5LEVELSTIMES: return UtilsCtrl::GetLocalizeData(L.Pass5LevelsUnlock, Pair(0, parm));
    case U::ENDLESSDISTANCE: return UtilsCtrl::GetLocalizeData(L.endlessModeScores, Pair(BestDistance, parm));
    case U::SUPERDISTANCE: return UtilsCtrl::GetLocalizeData(L.superModeScores, Pair(BestDistanceSuper, parm));
    case U::MERGELEVEL: return UtilsCtrl::GetLocalizeData(L.MergeUnlock, Pair(MergeMaxLevel, parm));
    case U::VIDEOADSAMOUNT:
      return UtilsCtrl::GetLocalizeData(L.videoAdsTimes, Pair(GetCharacterVideoAds(row->secondId), parm));
    case U::GAMBLE: return L.GambleUnlock;
    default: return {};
  }
}

MeetConditions DataCtrl::IsMeetConditions(int id) {
  const CharacterList* row = Row(*this, id, "IsMeetConditions");
  if (!row) return {false, "解锁新角色-成就达成"};
  const int parm = row->parm;
  switch (static_cast<U>(Kind(*row))) {
    case U::REVIVETIME: return {ReviveTimes >= parm, "解锁新角色-复活次数达成"};
    case U::LEVELSCORES: return {SumPassLVrecord >= parm, "解锁新角色-关卡模式分数达成"};
    case U::ENDLESSDISTANCE: return {BestDistance >= parm, "解锁新角色-探索模式距离达成"};
    case U::SUPERDISTANCE: return {BestDistanceSuper >= parm, "解锁新角色-超级模式分数达成"};
    case U::MERGELEVEL: return {MergeMaxLevel >= parm, "解锁新角色-合成等级达成"};
    default: return {false, "解锁新角色-成就达成"};
  }
}

std::vector<DropData> DataCtrl::CheckAutoUnlocked() {
  std::vector<DropData> drops;
  for (size_t i = 0; i < CharacterLists.size(); ++i) {
    const CharacterList& row = CharacterLists[i];
    if (row.parm <= 0 || !GetCharacterNewLocked(row.secondId)) continue;
    MeetConditions met = IsMeetConditions(static_cast<int>(i));
    if (!met.isTrue) continue;
    DropData d;
    d.dropType = DropType::CHARACTER;
    d.id = row.id;
    d.secondId = row.secondId;
    d.amount = 1;
    d.DropPosition = met.typeStr;
    drops.push_back(std::move(d));
  }
  return drops;
}

int DataCtrl::GetUnlockedCharacters() {
  int unlocked = 0;
  for (const CharacterList& row : CharacterLists)
    if (!GetCharacterNewLocked(row.secondId)) ++unlocked;
  return unlocked - 1;  // the starting character does not count
}

int DataCtrl::GetCharacterVideoAds(int secondId) { return StoredValue::Int(ItemKey(D::CHARACTERVIDEOADS, secondId), 0); }

void DataCtrl::SetCharacterVideoAds(int secondId) {
  WriteUserLocalIntData(ItemKey(D::CHARACTERVIDEOADS, secondId), GetCharacterVideoAds(secondId) + 1);
}

int DataCtrl::GetCharVideoAdsAmount(int secondId) {
  return StoredValue::Int(ItemKey(D::CHARSPECIFICVIDEOADSAMOUNT, secondId), 0);
}

void DataCtrl::SetCharVideoAdsAmount(int secondId) {
  WriteUserLocalIntData(ItemKey(D::CHARSPECIFICVIDEOADSAMOUNT, secondId), GetCharVideoAdsAmount(secondId) + 1);
}

int DataCtrl::GetCharSpecificVideoAdsAmount(int id) {
  const CharacterList* row = Row(*this, id, "GetCharSpecificVideoAdsAmount");
  if (!row) return 0;
  return row->parm - GetCharVideoAdsAmount(row->secondId);
}

std::vector<DropData> DataCtrl::GetCharFromVideoAds(int id) {
  const CharacterList* row = Row(*this, id, "GetCharFromVideoAds");
  if (!row || GetCharVideoAdsAmount(row->secondId) < row->parm) return {};
  DropData d;
  d.dropType = DropType::CHARACTER;
  d.id = row->id;
  d.secondId = row->secondId;
  d.amount = 1;
  d.DropPosition = "人物商店视频解锁";
  return {std::move(d)};
}

int DataCtrl::GetCharacterRandomId() {
  std::vector<int> candidates;
  for (const CharacterList& row : CharacterLists)
    if (Kind(row) == static_cast<int>(U::RANDOMSTONES) && GetCharacterNewLocked(row.secondId))
      candidates.push_back(row.secondId);
  return Pick(candidates);
}

bool DataCtrl::TrialAvaliable() { return BoxDropShiYong > 0; }

void DataCtrl::TrialAvaliableReset() {
  BoxDropShiYong = 0;
  WriteUserLocalIntData(D::BoxDropShiYong, 0);
  PlayTimes = 0;
  WriteUserLocalIntData(D::PLAYTIMES, 0);
  ContinuousFailedTimes = 0;
  WriteUserLocalIntData(D::CONTINUOUSFAILEDTIMES, 0);
}

void DataCtrl::TrialReset() {
  if (SelectedCharacter < 0 || SelectedCharacter >= static_cast<int>(CharacterLists.size())) return;
  const int secondId = CharacterLists[SelectedCharacter].secondId;
  if (secondId != TrialCharId) return;
  RemoveCharacterTrilFromList(secondId);
  TrialCharId = -1;
  WriteUserLocalIntData(D::TRIALCHARID, -1);
  TrialAvaliableReset();
}

int DataCtrl::GetRandomTrialCharacter() {
  std::vector<int> candidates;
  for (const CharacterList& row : CharacterLists)
    if (row.parm > 0 && GetCharacterNewLocked(row.secondId) && !IsCharacterInTrial(row.secondId))
      candidates.push_back(row.secondId);
  return Pick(candidates);
}

bool DataCtrl::IsCharacterInTrial(int secondId) {
  return std::find(CharacterTrialLists.begin(), CharacterTrialLists.end(), secondId) != CharacterTrialLists.end();
}

// A character is on the list at most once, so that one removal ends its trial.
void DataCtrl::AddCharacterTrialToList(int secondId) {
  if (!IsCharacterInTrial(secondId)) CharacterTrialLists.push_back(secondId);
  StoreTrialList(*this);
}

// Removes every occurrence: a save written by an older build may hold an id twice.
void DataCtrl::RemoveCharacterTrilFromList(int secondId) {
  std::erase(CharacterTrialLists, secondId);
  StoreTrialList(*this);
}

int DataCtrl::GetRandomDialCharacter() {
  std::vector<const CharacterList*> rows;
  for (const CharacterList& row : CharacterLists) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const CharacterList* a, const CharacterList* b) {
    return a->parm < b->parm;
  });
  std::vector<int> candidates;
  for (const CharacterList* row : rows)
    if (row->parm >= 1000 && GetCharacterNewLocked(row->secondId)) candidates.push_back(row->secondId);
  return Pick(candidates);
}

int DataCtrl::GetRadomDialCharacterMergeMode() {
  std::vector<const CharacterList*> rows;
  for (const CharacterList& row : CharacterLists)
    if (Kind(row) == static_cast<int>(U::GAMBLE)) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const CharacterList* a, const CharacterList* b) {
    return a->id < b->id;
  });
  for (const CharacterList* row : rows)
    if (GetCharacterNewLocked(row->secondId)) return row->secondId;
  return -1;
}

bool DataCtrl::isGetFirstCharacter() { return GetUnlockedCharacters() > 0; }

int DataCtrl::UseSkin(int skinID) { return CountUse(ItemKey(D::USESKIN, skinID)); }

int DataCtrl::UseMotion(int motionID) { return CountUse(ItemKey(D::USEMOTION, motionID)); }

int DataCtrl::GetCharacterLvUp(int secondId) { return StoredValue::Int(ItemKey(D::CHARACTERLVUP, secondId), 0); }

int DataCtrl::GetNextCharacterLvUp(int secondId, int lvUps, int lvMax) {
  return std::min(GetCharacterLvUp(secondId) + lvUps, lvMax);
}

// Every upgrade that raises the level is reported, the one that reaches the
// maximum too, and the event names the upgraded character.
void DataCtrl::SetCharacterLvUp(int secondId, int lvUps, int lvMax, bool isAD) {
  const int stored = GetCharacterLvUp(secondId);
  const int level = GetNextCharacterLvUp(secondId, lvUps, lvMax);
  if (level > stored) {
    int id = GetCharacterID(secondId);
    std::string name;
    if (id >= 0) name = CharacterLists[id].nameCn;
    else engine::log::Warn("data store: upgrade of character " + std::to_string(secondId) + ", which no row holds");
    ZilManager::Instance().ZilEventUpgradeCharacter(std::to_string(secondId), name, level,
                                                     isAD ? "广告升级" : "钻石升级");
  }
  WriteUserLocalIntData(ItemKey(D::CHARACTERLVUP, secondId), level);
}

std::string DataCtrl::GetCharacterSkillDesc(int id) {
  if (id < 0 || id >= static_cast<int>(CharacterSkillLists.size())) {
    engine::log::Warn("data store: GetCharacterSkillDesc: no skill row " + std::to_string(id));
    return {};
  }
  const CharacterSkillList& s = CharacterSkillLists[id];
  const Localization& L = LocalizationData;
  switch (s.type) {
    case 1: return UtilsCtrl::GetLocalizeData(L.extraCoin, s.parm);
    case 2: return UtilsCtrl::GetLocalizeData(L.extraStone, s.parm);
    case 3: return UtilsCtrl::GetLocalizeData(L.extraScore, s.parm);
    case 4: return UtilsCtrl::GetLocalizeData(L.skillShield, s.skillTime);
    case 5: return UtilsCtrl::GetLocalizeData(L.skillDouble, s.skillTime);
    case 6: return UtilsCtrl::GetLocalizeData(L.skillBombSelf, s.skillRange);
    case 7: return UtilsCtrl::GetLocalizeData(L.skillSpeedUp, s.parm, s.skillTime);
    case 8: return UtilsCtrl::GetLocalizeData(L.skillSmall, s.skillTime);
    case 9: return UtilsCtrl::GetLocalizeData(L.skillBig, s.skillTime);
    case 10: return UtilsCtrl::GetLocalizeData(L.skillBomb, s.skillTime);
    case 11: return UtilsCtrl::GetLocalizeData(L.skillTriple, s.skillTime);
    case 12: return UtilsCtrl::GetLocalizeData(L.skillLight, s.parm);
    default: return L.noSkills;
  }
}

std::string DataCtrl::GetCharacterQuality(int id) {
  if (id < 0 || id >= static_cast<int>(CharacterSkillLists.size())) {
    engine::log::Warn("data store: GetCharacterQuality: no skill row " + std::to_string(id));
    return {};
  }
  switch (CharacterSkillLists[id].quality) {
    case 1: return LocalizationData.normal;
    case 2: return LocalizationData.legend;
    case 3: return LocalizationData.epic;
    default: return {};
  }
}

std::string DataCtrl::GetTimeNowFormatZero() {
  return engine::DeviceClock::NowText().substr(0, 10) + " 00:00:00";
}

bool DataCtrl::WholeDaysBetween(const std::string& from, const std::string& to, int& days) {
  std::chrono::system_clock::time_point a, b;
  for (auto [text, point] : {std::pair{&from, &a}, std::pair{&to, &b}}) {
    if (engine::DeviceClock::Parse(*text, *point)) continue;
    engine::log::Warn("data store: not a date: \"" + *text + "\"");
    return false;
  }
  // duration_cast truncates toward zero, as the whole days of a difference do.
  days = static_cast<int>(std::chrono::duration_cast<std::chrono::days>(b - a).count());
  return true;
}

// A stored day that is not a date shows the dot; ResetDay then repairs it.
// The device day's midnight is taken from the clock itself, not from its text
// (the notification dots ask this at every refresh, which builds no text).
bool DataCtrl::IsNewDay() {
  if (CharacterTipsDatetime.size() < 2) return true;
  std::chrono::system_clock::time_point cleared;
  if (!engine::DeviceClock::Parse(CharacterTipsDatetime, cleared)) {
    engine::log::Warn("data store: not a date: \"" + CharacterTipsDatetime + "\"");
    return true;
  }
  const auto today = std::chrono::floor<std::chrono::days>(engine::DeviceClock::Now());
  return std::chrono::duration_cast<std::chrono::days>(today - cleared).count() > 0;
}

void DataCtrl::ResetDay() {
  CharacterTipsDatetime = GetTimeNowFormatZero();
  WriteUserLocalStringData(D::CHARACTERTIPSDATETIME, CharacterTipsDatetime);
}

// A snapshot still waiting to be restored is kept: the panel opens again at
// every load of the game scene while it is switched on, and a new snapshot
// would then see every character unlocked and restore nothing.
void DataCtrl::RecoredNoUnlocked() {
  if (HasSnapshot()) {
    noUnlockList = GameDataManager::GetIntList(kNoUnlockListKey);
    return;
  }
  noUnlockList.clear();
  for (int id = 0; id < kTestUnlockCount; ++id)
    if (GetCharacterNewLocked(id)) noUnlockList.push_back(id);
  GameDataManager::SetIntList(kNoUnlockListKey, noUnlockList);
}

void DataCtrl::ResumeNoUnlocked() {
  if (!HasSnapshot()) return;
  noUnlockList = GameDataManager::GetIntList(kNoUnlockListKey);
  for (int id : noUnlockList) WriteUserLocalIntData(ItemKey(D::CHARACTERSTATENEW, id), 0);
  noUnlockList.clear();
  engine::Prefs::DeleteKey(kNoUnlockListKey + "IntList");
  engine::Prefs::Save();
}

}  // namespace game
