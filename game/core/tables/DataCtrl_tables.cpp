// The start-up load of the data store: the stored values, the start-up
// tables and the derived values, in the one order initData fixes.
//
// Every table is parsed before anything is written: the character and weapon
// passes, the merge slots and the A/B step (the only writers of the load) run
// once all start-up tables have parsed, so a broken table leaves the save as
// it was and the start-up gate shows its data-error text instead of a
// half-loaded game.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/StoredValue.h"

namespace game {

bool IsChineseSimplified(const std::string& lang) {
  return lang == "zh" || lang.rfind("zh-CN", 0) == 0 || lang.rfind("zh-Hans", 0) == 0 ||
         lang.rfind("zh-SG", 0) == 0 || lang.rfind("zh_CN", 0) == 0;
}

namespace {

using D = DataObject;

// A table whose `id` other code uses as the list index: a row whose id is not
// its position is a fault naming the row's line.
template <class Row>
bool ReadIndexedTable(const char* path, std::vector<Row>& rows, TableError& err) {
  rows.clear();
  std::string text;
  if (!CsvReader::LoadText(path, text, err) || !CsvReader::ReadRows(path, text, rows, err)) return false;
  const std::vector<CsvReader::Line> lines = CsvReader::Lines(text);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id != static_cast<int>(i)) {
      err = {path, lines[i + 1].number, 1,
             "data row " + std::to_string(i + 1) + " has id " + std::to_string(rows[i].id) +
                 ", the list needs id " + std::to_string(i)};
      return false;
    }
  }
  return true;
}

// Steps 3 and 6 of the load: every file parsed, in order, nothing written.
bool ParseStartupTables(DataCtrl& d, TableError& err);

// Reads one table file into a fresh list.
template <class Row>
bool ReadTable(const char* path, std::vector<Row>& rows, TableError& err) {
  rows.clear();
  return CsvReader::Load(path, rows, err);
}

template <class Record>
bool ReadJson(const char* path, Record& record, TableError& err) {
  record = Record{};
  std::string text;
  return CsvReader::LoadText(path, text, err) && JsonRecord::Read(path, text, record, err);
}

// Cuts the rows into chains of consecutive rows of one conditionType.
void CutAchievementChains(const std::vector<AchievementList>& rows,
                          std::vector<std::vector<AchievementList>>& chains) {
  chains.clear();
  std::vector<AchievementList> chain;
  for (const AchievementList& row : rows) {
    if (!chain.empty() && chain.back().conditionType != row.conditionType) {
      chains.push_back(std::move(chain));
      chain.clear();
    }
    chain.push_back(row);
  }
  if (!chain.empty()) chains.push_back(std::move(chain));
}

bool ParseTips(DataCtrl& d, TableError& err) {
  const char* path = IsChineseSimplified(engine::Platform::systemLanguage()) ? "language/tipsScn"
                                                                             : "language/tipsEn";
  return ReadTable(path, d.TipsLists, err);
}

bool ParseLocalization(DataCtrl& d, TableError& err) {
  // Every text but the tips is Chinese, whatever the system language.
  d.currentLanguage = SystemLanguage::ChineseSimplified;
  return ReadJson("language/scn", d.LocalizationData, err);
}

bool ParseAchievements(DataCtrl& d, TableError& err) {
  std::vector<AchievementList> rows;
  if (!ReadTable("data/AchievementList", rows, err)) return false;
  CutAchievementChains(rows, d.AchievementLists);
  return true;
}

bool ParseCharacters(DataCtrl& d, TableError& err) {
  const char* path = "data/NewCharacterList";
  if (!ReadIndexedTable(path, d.CharacterLists, err)) return false;
  if (d.CharacterLists.empty()) {
    err = {path, 0, 0, "the character table has no rows"};
    return false;
  }
  return true;
}

bool ParseAmmo(DataCtrl& d, TableError& err) {
  const char* path = "data/AmmoList";
  return ReadIndexedTable(path, d.AmmoLists, err);
}

// Free characters, the stored selection and the random-character price. A
// free character unlocked here takes the selection only while the stored one
// is missing or names no unlocked character, so a character added to the
// table later never replaces the player's choice. An invalid stored selection
// is never taken: without a free character to replace it, row 0 is in use.
void CharacterPass(DataCtrl& d) {
  const int storedId = StoredValue::Int(D::SELECTEDCHARACTERID, 0);
  bool storedValid = false;
  if (engine::Prefs::HasKey(D::SELECTEDCHARACTERID)) {
    for (const CharacterList& row : d.CharacterLists)
      if (row.secondId == storedId && !d.GetCharacterNewLocked(row.secondId)) storedValid = true;
  }
  for (const CharacterList& row : d.CharacterLists) {
    if ((row.unlockedType == 1 || row.parm == 0) && d.GetCharacterNewLocked(row.secondId)) {
      if (!storedValid) {
        d.SelectedCharacter = row.id;
        d.WriteUserLocalIntData(D::SELECTEDCHARACTERID, row.secondId);
      }
      d.SetCharacterNewUnlocked(row.secondId);
      d.SetCharacterSelectDone(row.secondId);
    } else if (storedValid && row.secondId == storedId) {
      d.SelectedCharacter = row.id;
    }
    if (row.parm >= 1 && row.unlockedType == 12 && d.CharacterRandCost <= 0) {
      d.CharacterRandCost = row.parm;
      if (d.CharacterDiscountBuyTimes <= 0) d.CharacterRandCost /= 2;
    }
  }
}

// The weapon in use and the weapons up to the highest merged level.
void AmmoPass(DataCtrl& d) {
  d.MergeLevelTotalCount = 0;
  int working = StoredValue::Int(D::SELECTEDAMMOSECONDID, -1);
  for (const AmmoList& row : d.AmmoLists) {
    if (working < 0 && d.GetAmmoLocked(row.secondId)) {
      d.SelectedAmmo = row.id;
      d.WriteUserLocalIntData(D::SELECTEDAMMOSECONDID, row.secondId);
      d.SetAmmoUnlocked(row.secondId);
      d.SetAmmoSelectDone(row.secondId);
      working = row.secondId;
    } else if (row.secondId == working) {
      d.SelectedAmmo = row.id;
    }
    if (row.id < d.MergeMaxLevel && d.GetAmmoLocked(row.secondId)) d.SetAmmoUnlocked(row.secondId);
  }
  d.MergeLevelTotalCount = static_cast<int>(d.AmmoLists.size());
}

bool ParseStartupTables(DataCtrl& d, TableError& err) {
  return ParseTips(d, err) &&
         ReadJson("data/Common", d.CommonData, err) &&
         ParseLocalization(d, err) &&
         ReadTable("data/SignAward", d.SignAwards, err) &&
         ParseAchievements(d, err) &&
         ReadTable("data/BossPig", d.PigBossData, err) &&
         ReadTable("data/BossMonkey", d.MonkeyBossData, err) &&
         ReadTable("data/BossTank", d.TankBossData, err) &&
         ReadTable("data/DailyTask", d.DailyTasks, err) &&
         ParseCharacters(d, err) &&
         ParseAmmo(d, err) &&
         ReadTable("data/SmallBatteryList", d.SmallBatteryLists, err) &&
         ReadTable("data/BigBatteryList", d.BigBatteryLists, err) &&
         ReadTable("data/MeteoritesRewardList", d.MeteoritesRewardLists, err) &&
         ReadTable("data/BoxRewardList", d.BoxRewardLists, err) &&
         ReadTable("data/CharacterSkillList", d.CharacterSkillLists, err) &&
         ReadTable("data/PrizeWheel", d.PrizeWheelLists, err);
}

}  // namespace

// ---- the load ----

bool DataCtrl::initData(const ABConfig* abConfig) {
  TablesLoaded = false;
  TableLoadError.clear();

  // 1. Fresh lists.
  SignAwards.clear(); AchievementLists.clear(); DailyTasks.clear(); CharacterLists.clear();
  AmmoLists.clear(); MotionLists.clear(); TankLists.clear(); SceneLists.clear();
  SmallBatteryLists.clear(); BigBatteryLists.clear(); MeteoritesRewardLists.clear(); TipsLists.clear();
  BoxRewardLists.clear(); CharacterSkillLists.clear(); PrizeWheelLists.clear(); HandLevelDatas.clear();
  MergeBaseLists.clear(); MergeBuffLists.clear(); MergeDropLists.clear(); MergePosObjLists.clear();
  OfflineLists.clear(); MergeUFODropLists.clear(); MergeUFODropItemLists.clear(); TankBossData.clear();
  PigBossData.clear(); MonkeyBossData.clear();
  CommonData = ::game::CommonData{};
  LocalizationData = Localization{};

  // 2. Every stored value.
  ReadUserLocalData();

  // 3 and 6. Every table file, before anything is written.
  TableError err;
  bool parsed = ParseStartupTables(*this, err) && ReadMergeBaseList() && ReadMergeBuffList() &&
                ReadMergeDropList() && ReadMergeUFODropList() && ReadMergeUFODropItemList() &&
                ReadOfflineList();
  if (!parsed) {
    if (TableLoadError.empty()) TableLoadError = err.Text();
    engine::log::Error("start-up tables: " + TableLoadError);
    return false;
  }
  // (The merge readers, reading after data/AmmoList, refuse a table with
  // fewer rows than its weapon levels.)

  // The passes of steps 3 to 6, in their order.
  CharacterPass(*this);
  AmmoPass(*this);
  ReadHandData();
  InitUpgradeMaxValue();
  ReadMergePosList();

  // 7 and 8.
  ConfigABData(abConfig);
  if (!InitAnalysis()) {
    engine::log::Error("start-up tables: " + TableLoadError);
    return false;
  }
  TablesLoaded = true;
  engine::log::Debug("data store: start-up tables loaded");
  return true;
}

// ---- the readers, each on its own ----

bool DataCtrl::TableFailed(const TableError& err) {
  TableLoadError = err.Text();
  engine::log::Error("table: " + TableLoadError);
  return false;
}

namespace {

bool Report(DataCtrl& d, bool ok, const TableError& err) { return ok || d.TableFailed(err); }

}  // namespace

bool DataCtrl::ReadTipsData() { TableError e; return Report(*this, ParseTips(*this, e), e); }
bool DataCtrl::ReadCommonData() { TableError e; return Report(*this, ReadJson("data/Common", CommonData, e), e); }
bool DataCtrl::ReadLocalizationData() { TableError e; return Report(*this, ParseLocalization(*this, e), e); }
bool DataCtrl::ReadSignAward() { TableError e; return Report(*this, ReadTable("data/SignAward", SignAwards, e), e); }
bool DataCtrl::ReadAchievementList() { TableError e; return Report(*this, ParseAchievements(*this, e), e); }
bool DataCtrl::ReadPigBossDataList() { TableError e; return Report(*this, ReadTable("data/BossPig", PigBossData, e), e); }
bool DataCtrl::ReadMonkeyBossDataList() {
  TableError e;
  return Report(*this, ReadTable("data/BossMonkey", MonkeyBossData, e), e);
}
bool DataCtrl::ReadTankBossDataList() { TableError e; return Report(*this, ReadTable("data/BossTank", TankBossData, e), e); }
bool DataCtrl::ReadDailyTaskList() { TableError e; return Report(*this, ReadTable("data/DailyTask", DailyTasks, e), e); }
bool DataCtrl::ReadCharacterNewList() {
  TableError e;
  if (!Report(*this, ParseCharacters(*this, e), e)) return false;
  CharacterPass(*this);
  return true;
}
bool DataCtrl::ReadAmmoList() {
  TableError e;
  if (!Report(*this, ParseAmmo(*this, e), e)) return false;
  AmmoPass(*this);
  return true;
}
bool DataCtrl::ReadSmallBatteryList() {
  TableError e;
  return Report(*this, ReadTable("data/SmallBatteryList", SmallBatteryLists, e), e);
}
bool DataCtrl::ReadBigBatteryList() {
  TableError e;
  return Report(*this, ReadTable("data/BigBatteryList", BigBatteryLists, e), e);
}
bool DataCtrl::ReadMeteoritesRewardList() {
  TableError e;
  return Report(*this, ReadTable("data/MeteoritesRewardList", MeteoritesRewardLists, e), e);
}
bool DataCtrl::ReadBoxRewardList() {
  TableError e;
  return Report(*this, ReadTable("data/BoxRewardList", BoxRewardLists, e), e);
}
bool DataCtrl::ReadCharacterSkillList() {
  TableError e;
  return Report(*this, ReadTable("data/CharacterSkillList", CharacterSkillLists, e), e);
}
bool DataCtrl::ReadPrizeWheelList() {
  TableError e;
  return Report(*this, ReadTable("data/PrizeWheel", PrizeWheelLists, e), e);
}

void DataCtrl::ReadHandData() {
  HandLevelDatas.clear();
  if (HandDataReader) HandDataReader(*this);
}

void DataCtrl::InitUpgradeMaxValue() {
  ThrowForceMax = 0;
  SkillMax = GenerationMax = SpeedMax = 0;
  if (CharacterLists.empty()) return;
  // The first row of each column's descending order, ties in file order.
  auto first = [this](auto key) {
    std::vector<const CharacterList*> rows;
    for (const CharacterList& r : CharacterLists) rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(), [&](const CharacterList* a, const CharacterList* b) {
      return key(*a) > key(*b);
    });
    return rows.front();
  };
  for (const CharacterList& r : CharacterLists) {
    float v = (r.bullet_throwforce + r.bullet_force_ex * r.level_max) * r.Bullet_fadetime;
    ThrowForceMax = std::max(ThrowForceMax, v);
  }
  const CharacterList* c = first([](const CharacterList& r) { return r.chargerate; });
  SkillMax = static_cast<float>(c->chargerate - c->chargerate_ex * c->level_max);
  GenerationMax = first([](const CharacterList& r) { return r.Bullet_generation; })->Bullet_generation;
  const CharacterList* s = first([](const CharacterList& r) { return r.move_speed; });
  SpeedMax = s->move_speed + s->move_speed_ex * s->level_max;
}

}  // namespace game
