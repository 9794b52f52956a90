// Every record's columns, in file order, with their kinds, against the table
// formats as the content is written; and, for the comma-separated records,
// that cell k lands in the field listed k-th. A swapped pair of columns or a
// float read as an int would load the shipped files silently wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/tables/AchievementList.h"
#include "game/core/tables/AmmoList.h"
#include "game/core/tables/BigBatteryList.h"
#include "game/core/tables/BoxRewardList.h"
#include "game/core/tables/CharacterList.h"
#include "game/core/tables/CharacterSkillList.h"
#include "game/core/tables/CommonData.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/tables/DailyTask.h"
#include "game/core/tables/Localization.h"
#include "game/core/tables/MeteoritesRewardList.h"
#include "game/core/tables/MonkeyBossDataStruct.h"
#include "game/core/tables/MotionList.h"
#include "game/core/tables/PigBossDataStruct.h"
#include "game/core/tables/PrizeWheelList.h"
#include "game/core/tables/SceneList.h"
#include "game/core/tables/SignAward.h"
#include "game/core/tables/SmallBatteryList.h"
#include "game/core/tables/TankBossDataStruct.h"
#include "game/core/tables/TankList.h"
#include "game/core/tables/TaskModle.h"
#include "game/core/tables/Tips.h"
#include "game/merge/MergeBaseList.h"
#include "game/merge/MergeBuffList.h"
#include "game/merge/MergeDropList.h"
#include "game/merge/MergeUFODropItemList.h"
#include "game/merge/MergeUFODropList.h"
#include "game/merge/OfflineList.h"
#include "game/run/GoldBoxModle.h"
#include "game/run/HypocrisyBoxModle.h"
#include "game/run/LevelModle.h"
#include "game/run/RandomLevelModle.h"
#include "game/run/RandomLvABtestModle.h"
#include "game/run/RewardModle.h"
#include "game/run/SceneCombiniationModle.h"
#include "game/run/SkillValueModle.h"
#include "game/run/StageModle.h"
#include "game/run/SuperBoxModle.h"
#include "game/run/SuperLibModle.h"
#include "game/run/SuperScModle.h"
#include "tables_fixture.h"

namespace {

// "name:kind" per field, kinds i int, f float, d double, s text, B big
// integer, I int array, S text array; and each field's value as a number.
struct Signature {
  // Pairs are joined by single spaces in the order in which Fields visits them, because the tests
  // compare the whole string.
  std::string text;
  // Entry k belongs to the k-th pair in text, so the size is also the number of fields. Arrays add
  // a 0 to keep the two in step.
  std::vector<double> values;

  // The one place where text and values grow, which keeps them the same length. The space goes
  // before a pair, except the first, so there is none at the end to spoil the comparison.
  void Add(const char* name, char kind, double value) {
    if (!text.empty()) text += ' ';
    text += name;
    text += ':';
    text += kind;
    values.push_back(value);
  }
  // std::stod throws when the text does not start with a number, as with the empty strings of a
  // default record. The -1 returned then cannot be mistaken for a cell number, since those start
  // at 0.
  static double Number(const std::string& s) {
    try {
      return std::stod(s);
    } catch (...) {
      return -1;
    }
  }
  // The field's C++ type picks the overload and with it the kind letter. The non-const references
  // matter: they allow no conversion, so a float field cannot slip into the int overload, and a
  // field of a type without an overload does not compile.
  void operator()(const char* n, int& v) { Add(n, 'i', v); }
  void operator()(const char* n, float& v) { Add(n, 'f', v); }
  void operator()(const char* n, double& v) { Add(n, 'd', v); }
  // Text is turned into a number so that a text cell "7" can be compared with 7 in the same way as
  // the other kinds.
  void operator()(const char* n, std::string& v) { Add(n, 's', Number(v)); }
  // Going through double loses digits of large values, but the cell numbers stored by these tests
  // are small enough to be exact.
  void operator()(const char* n, mpz_class& v) { Add(n, 'B', v.get_d()); }
  // Array contents are not compared; only the name, the kind and the place in the order count.
  void operator()(const char* n, std::vector<int>&) { Add(n, 'I', 0); }
  void operator()(const char* n, std::vector<std::string>&) { Add(n, 'S', 0); }
};

// Without an argument this describes a default record, which is enough for names and kinds; with a
// parsed row it also gives that row's values. The record is taken by value because Fields hands
// out writable references to its members.
template <class T>
Signature Of(T record = {}) {
  Signature s;
  record.Fields(s);
  return s;
}

// A row "0,1,2,..." parsed into T: field k must hold k.
template <class T>
void ExpectCellKInFieldK(const char* what) {
  // The number of cells comes from the record itself, so a new column needs no change here.
  size_t n = Of<T>().values.size();
  std::string line;
  // For a record with four fields this gives "0,1,2,3". Whole numbers are valid cells for ints,
  // floats, big integers and text alike, so one line serves all these kinds.
  for (size_t k = 0; k < n; ++k) line += (k ? "," : "") + std::to_string(k);
  T row{};
  game::TableError err;
  // A fatal failure in a helper leaves only the helper, so the test that called it goes on with
  // the next record.
  ASSERT_TRUE(game::CsvReader::ParseRow(game::CsvReader::Cells(line), row, err)) << what << ": " << err.reason;
  // Reads the parsed row back through the same visitor that counted the fields, so values[k] is
  // what cell k became. Were the reader to swap two cells, two of the comparisons below would
  // fail.
  Signature s = Of(row);
  for (size_t k = 0; k < n; ++k) EXPECT_EQ(s.values[k], static_cast<double>(k)) << what << " cell " << k;
}

// The actual text is held as a std::string because Of returns a temporary; the other two members
// point at literals.
struct Case {
  const char* record;
  std::string actual;
  const char* expected;
};

// Names, order and kinds are compared as one string, so a renamed, moved, added or retyped column
// fails. Unusual spellings such as dailyOhterSize have to stand: CommonData is read from JSON,
// where the field name is the key that is looked up.
TEST(Records, ColumnsInFileOrderWithTheirKinds) {
  // In "id:i tips:s" the first column is an int called id and the second a text called tips. A
  // changed table format needs its record and its string here changed together.
  const Case cases[] = {
      {"Tips", Of<game::Tips>().text, "id:i tips:s"},
      {"SignAward", Of<game::SignAward>().text, "id:i type:i award:i"},
      {"AchievementList", Of<game::AchievementList>().text,
       "id:i conditionType:i conditionParm:i mode:i rewardType:i rewardParm:i"},
      {"PigBossDataStruct", Of<game::PigBossDataStruct>().text,
       "id:i beHitCount:i sumHP:i reduceNum:i pigBulletHP:i bulletSpeed:i"},
      {"MonkeyBossDataStruct", Of<game::MonkeyBossDataStruct>().text,
       "id:i beHitCount:i sumHP:i reduceNum:i bucketHP:i hitEatBananaHP:i eatBananaTime:i eatBananaAddHP:i"},
      {"TankBossDataStruct", Of<game::TankBossDataStruct>().text, "id:i beHitCount:i sumHP:i reduceNum:i"},
      {"DailyTask", Of<game::DailyTask>().text,
       "id:i questType:s taskName:s questCondition:i questTarget:s questDesc:s questReward:s "
       "questRewardAmount:s refresh:s refreshTime:s"},
      {"CharacterList", Of<game::CharacterList>().text,
       "id:i type:i secondId:i unlockedType:i parm:i skillId:i unlockLevel:i rankCn:s nameCn:s descCn:s "
       "rankEn:s nameEn:s descEn:s chargerate:i chargerate_ex:i powertime:f bullet_throwforce:f "
       "bullet_force_ex:f Bullet_fadetime:f Bullet_generation:f shoot_frenquency_ex:f move_speed:f "
       "move_speed_ex:f follow_speed:f follow_speed_ex:f bullet_range:f bullet_range_ex:f hit_range:f "
       "hit_range_ex:f ATK:f ATK_ex:f level_max:i lvup_price:i lvuprate:i motion_bangding:i weapon_name:s "
       "ammo_id:i bgm:i Merge_unlockedType:i Merge_id:i skill_se:i"},
      {"AmmoList", Of<game::AmmoList>().text,
       "id:i secondId:i nameCn:s descCn:s ATK:i Bullet_generation:f Bullet_fadetime:f bullet_throwforce:f "
       "character_hp:i"},
      {"SmallBatteryList", Of<game::SmallBatteryList>().text, "id:i power:f cost:i distanceone:f"},
      {"BigBatteryList", Of<game::BigBatteryList>().text, "id:i power:f cost:i distancetwo:f"},
      {"MeteoritesRewardList", Of<game::MeteoritesRewardList>().text, "id:i ratio:f cost:i"},
      {"BoxRewardList", Of<game::BoxRewardList>().text, "id:i type:i parm:i weight:i"},
      {"CharacterSkillList", Of<game::CharacterSkillList>().text,
       "id:i quality:i type:i parm:f perEnergy:i fullEnergy:i skillTime:f skillRange:i"},
      {"PrizeWheelList", Of<game::PrizeWheelList>().text, "id:i desc:s num:i weight:f tip:s"},
      {"MotionList", Of<game::MotionList>().text, "id:i type:i secondId:i unlockedType:i parm:i unlockLevel:i"},
      {"TankList", Of<game::TankList>().text, "id:i type:i secondId:i unlockedType:i parm:i"},
      {"SceneList", Of<game::SceneList>().text, "id:i type:i secondId:i unlockedType:i parm:i"},
      {"CommonData", Of<game::CommonData>().text,
       "storeItemAddAmount:I modeUnlockLevels:I menuIndicatorWidths:S menuIndicatorPositions:S "
       "dailyCoinsSize:I sceneSmallSize:I sceneLargeSize:I sceneChipSize:I dailyOhterSize:I "
       "offlineRewardSpeed:s onlineRewardSpeed:s freeCoins:I offlineTimeCountMax:i reviveTimeCount:i "
       "reviveFreeLevel:i endlessLimit:i superLimit:i addTickets:i addTicketsTimesLimit:i chestSceneChips:I "
       "superRewardChest1:I superRewardChest2:I superRewardChest3:I superRewardCoins1:I superRewardCoins2:I "
       "superRewardCoins3:I"},
      {"TaskModle", Of<game::TaskModle>().text, "type:i parm1:i pattern:i reward_type:i parm2:i"},
      {"MergeBaseList", Of<game::MergeBaseList>().text,
       "level:i uiIncome:B uiIncomeDuration:i exactIncome:B firstCost:B costRate:f coinsUnlockLevel:i "
       "adUnlockLevel:i stoneUnlockLevel:i stoneCost:i adStones:i recycleCoins:B"},
      {"MergeBuffList", Of<game::MergeBuffList>().text,
       "buffDesc:s buffLevel:i buffRate:i buffCost:i buffId:i costType:i"},
      {"MergeDropList", Of<game::MergeDropList>().text, "level:i randLevel1:i randRate1:i randLevel2:i randRate2:i"},
      {"MergeUFODropList", Of<game::MergeUFODropList>().text, "id:i type:i parm:s desc:s costStones:i"},
      {"MergeUFODropItemList", Of<game::MergeUFODropItemList>().text,
       "level:i randLevel1:i randRate1:i randLevel2:i randRate2:i"},
      {"OfflineList", Of<game::OfflineList>().text, "leftTime:i rightTime:i rate:f"},
      {"StageModle", Of<game::StageModle>().text,
       "stage_id:i type:i real_stage:i level_id:i combination_id:i stage_type:i score_normal:i score_coin:i "
       "score_dazhao:i score_box:i pingfenxishu:f"},
      {"SceneCombiniationModle", Of<game::SceneCombiniationModle>().text,
       "combination_id:i color_combiniation:i background:s fog:s"},
      {"SuperScModle", Of<game::SuperScModle>().text,
       "phase_id:i number:i interval_high:i interval_low:i prop_distance:i prop_1:d prop_2:d prop_3:d "
       "prop_4:d prop_5:d prop_none:d"},
      {"SuperLibModle", Of<game::SuperLibModle>().text, "endlessid:i libraryid:i weight:i"},
      {"SuperBoxModle", Of<game::SuperBoxModle>().text, "reward_id:i type:i parm:i weight:i"},
      {"GoldBoxModle", Of<game::GoldBoxModle>().text, "ID:i Name:s Weight:i MustDrop:i"},
      {"SkillValueModle", Of<game::SkillValueModle>().text, "id:i skillname:s attackcoefficient:f BossAttack:f"},
      {"HypocrisyBoxModle", Of<game::HypocrisyBoxModle>().text, "ID:i"},
      // Declaration order; the level files' own column order is LevelFiles'.
      {"LevelModle", Of<game::LevelModle>().text, "level_id:i area_id:i library_id:i distance:i color:i"},
      {"RewardModle", Of<game::RewardModle>().text,
       "id:i number:i distance:i hp:s reward_gold:s levelcolor:i colorone:s colortwo:s colorthree:s "
       "colorfour:s"},
      {"RandomLevelModle", Of<game::RandomLevelModle>().text,
       "Number:i library_id:i weight:i MinDistance:i MaxDistance:i length:i hard:i"},
      {"RandomLvABtestModle", Of<game::RandomLvABtestModle>().text,
       "ID:i LibHard:i Distance_1:s Distance_2:s Distance_3:s"},
  };
  // A mismatch is not fatal, so one run reports all the records that differ, by name.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.record;
}

// Complements the test above: that one fixes the order in which a record lists its fields, this
// one shows that the reader fills them in that order. Some records are left out on purpose of the
// format: CommonData and SuperLibModle are mapped from JSON by name, and the column order of
// LevelModle belongs to LevelFiles.
TEST(Records, CellKLandsInTheKthField) {
  ExpectCellKInFieldK<game::Tips>("Tips");
  ExpectCellKInFieldK<game::SignAward>("SignAward");
  ExpectCellKInFieldK<game::AchievementList>("AchievementList");
  ExpectCellKInFieldK<game::PigBossDataStruct>("PigBossDataStruct");
  ExpectCellKInFieldK<game::MonkeyBossDataStruct>("MonkeyBossDataStruct");
  ExpectCellKInFieldK<game::TankBossDataStruct>("TankBossDataStruct");
  ExpectCellKInFieldK<game::DailyTask>("DailyTask");
  ExpectCellKInFieldK<game::CharacterList>("CharacterList");
  ExpectCellKInFieldK<game::AmmoList>("AmmoList");
  ExpectCellKInFieldK<game::SmallBatteryList>("SmallBatteryList");
  ExpectCellKInFieldK<game::BigBatteryList>("BigBatteryList");
  ExpectCellKInFieldK<game::MeteoritesRewardList>("MeteoritesRewardList");
  ExpectCellKInFieldK<game::BoxRewardList>("BoxRewardList");
  ExpectCellKInFieldK<game::CharacterSkillList>("CharacterSkillList");
  ExpectCellKInFieldK<game::PrizeWheelList>("PrizeWheelList");
  // This record mixes big integers with ints and a float, so it also covers the big integer cells
  // of a row.
  ExpectCellKInFieldK<game::MergeBaseList>("MergeBaseList");
  ExpectCellKInFieldK<game::MergeBuffList>("MergeBuffList");
  ExpectCellKInFieldK<game::MergeDropList>("MergeDropList");
  ExpectCellKInFieldK<game::MergeUFODropList>("MergeUFODropList");
  ExpectCellKInFieldK<game::MergeUFODropItemList>("MergeUFODropItemList");
  ExpectCellKInFieldK<game::OfflineList>("OfflineList");
  ExpectCellKInFieldK<game::StageModle>("StageModle");
  ExpectCellKInFieldK<game::GoldBoxModle>("GoldBoxModle");
  ExpectCellKInFieldK<game::SkillValueModle>("SkillValueModle");
  ExpectCellKInFieldK<game::HypocrisyBoxModle>("HypocrisyBoxModle");
  // The dash-separated columns are plain text to the record, so single numbers pass here;
  // splitting them is a later step.
  ExpectCellKInFieldK<game::RewardModle>("RewardModle");
  ExpectCellKInFieldK<game::RandomLevelModle>("RandomLevelModle");
  ExpectCellKInFieldK<game::RandomLvABtestModle>("RandomLvABtestModle");
}

// The localization record and the shipped "language/scn": every one of the
// 232 fields has a text in the file (an absent key would leave a label empty
// without any error), and the file holds no key the record does not know.
TEST(Records, LocalizationFileFillsEveryField) {
  // A visitor that collects names and accepts text fields only, so a Localization field of another
  // type would stop this test from compiling.
  struct Names {
    std::vector<std::string> names;
    void operator()(const char* n, std::string&) { names.push_back(n); }
  } names;
  game::Localization record;
  // Visiting needs no loaded data: the record is still empty here and only the names are taken.
  record.Fields(names);
  // A new label changes this number and the one at the end of the test, and needs its key in the
  // file.
  ASSERT_EQ(names.names.size(), 232u);

  std::ifstream in(tables_test::ShippedAssets() + "/resources/language/scn.json", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration. If the file cannot be opened the text is simply empty, which the next check
  // catches.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  game::TableError err;
  ASSERT_TRUE(game::JsonRecord::Read("language/scn", text, record, err)) << err.Text();
  // Collects the names of fields that are still empty after the read. A key that is absent and a
  // key with an empty text look the same here, and both count as a gap.
  struct Empty {
    std::vector<std::string> empty;
    void operator()(const char* n, std::string& v) {
      if (v.empty()) empty.push_back(n);
    }
  } empty;
  record.Fields(empty);
  // Comparing the lists instead of their sizes makes a failure print the names concerned.
  EXPECT_EQ(empty.empty, std::vector<std::string>{}) << "fields the file leaves empty";

  // Parsed a second time as plain JSON because JsonRecord::Read skips unknown keys without
  // reporting them.
  nlohmann::json file = nlohmann::json::parse(text);
  std::vector<std::string> unknown;
  for (const auto& [key, value] : file.items())
    if (std::find(names.names.begin(), names.names.end(), key) == names.names.end()) unknown.push_back(key);
  EXPECT_EQ(unknown, std::vector<std::string>{}) << "keys the record does not read";
  // Also catches a name listed twice in the record: all fields would be filled and no key unknown,
  // yet the file would have only 231 keys for 232 fields.
  EXPECT_EQ(file.size(), 232u);
}

}  // namespace
