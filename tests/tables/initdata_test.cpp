// The start-up load on the shipped content: what it stores on a first run,
// the derived values, the stage-list folder of each A/B version, the chain
// of stage tables, and a broken table of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"
#include "tables_fixture.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using game::InitData;
using tables_test::AssetsCopy;
using tables_test::TableWorld;

// Replaces cells of data rows (0 = the first row after the header) of a table copy.
struct CellEdit {
  size_t row;
  int column;
  std::string value;
};

void SetCells(const AssetsCopy& copy, const std::string& file, const std::vector<CellEdit>& edits) {
  std::string text = copy.Read(file);
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  for (const CellEdit& e : edits) {
    std::string& line = lines.at(e.row + 1);
    size_t b = 0;
    for (int i = 0; i < e.column; ++i) b = line.find(',', b) + 1;
    size_t end = line.find(',', b);
    line.replace(b, end == std::string::npos ? std::string::npos : end - b, e.value);
  }
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  copy.Write(file, out);
}

TEST(InitData, EveryShippedTableLoads) {
  TableWorld w;
  engine::log::StartCapture();
  DataCtrl& d = DataCtrl::Instance();
  bool ok = d.initData(nullptr);
  for (const auto& line : engine::log::CapturedLines())
    EXPECT_LT(line.level, engine::LogLevel::Warn) << line.text;
  engine::log::StopCapture();
  ASSERT_TRUE(ok) << d.TableLoadError;
  EXPECT_TRUE(d.TablesLoaded);
  EXPECT_EQ(d.TableLoadError, "");

  EXPECT_FALSE(d.TipsLists.empty());
  EXPECT_EQ(d.LocalizationData.loading, "加载中");
  EXPECT_EQ(d.CommonData.superRewardChest3.size(), 2u);
  EXPECT_EQ(d.SignAwards.size(), 7u);
  EXPECT_EQ(d.TankBossData.size(), 10u);
  EXPECT_EQ(d.PigBossData.size(), 10u);
  EXPECT_EQ(d.MonkeyBossData.size(), 10u);
  EXPECT_EQ(d.DailyTasks.size(), 7u);
  EXPECT_FALSE(d.CharacterLists.empty());
  EXPECT_EQ(d.MergeLevelTotalCount, static_cast<int>(d.AmmoLists.size()));
  EXPECT_GE(d.MergeBaseLists.size(), d.AmmoLists.size());
  EXPECT_GE(d.MergeDropLists.size(), d.AmmoLists.size());
  EXPECT_EQ(d.CharacterSkillLists.size(), 12u);
  EXPECT_FALSE(d.PrizeWheelLists.empty());
  EXPECT_FALSE(d.OfflineLists.empty());
  EXPECT_EQ(d.MergeUFODropLists.size(), 2u);
  EXPECT_EQ(d.MergePosObjLists.size(), 12u);
  EXPECT_TRUE(d.MotionLists.empty());
  EXPECT_TRUE(d.TankLists.empty());
  EXPECT_TRUE(d.SceneLists.empty());

  ASSERT_TRUE(InitData::stageData);
  EXPECT_GE(InitData::stageData->StageList.size(), 140u);
  ASSERT_TRUE(InitData::sceneCombiniationData);
  EXPECT_EQ(InitData::sceneCombiniationData->SceneCombiniationList.size(), 11u);
  ASSERT_TRUE(InitData::suprescdata);
  ASSERT_TRUE(InitData::superlibdata);
  ASSERT_TRUE(InitData::supreBoxdata);
  ASSERT_TRUE(InitData::GoldBoxData);
  ASSERT_TRUE(InitData::SkillValueData);
  EXPECT_EQ(InitData::SkillValueData->SkillValueList.size(), 10u);
  ASSERT_TRUE(InitData::HypocrisyBoxData);
  EXPECT_FALSE(InitData::HypocrisyBoxData->HypocrisyBoxList.empty());
}

// What the rules of the other screens rely on in the shipped content.
TEST(InitData, ShippedContentCoversEveryCodePath) {
  TableWorld w;
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;

  std::vector<int> unlock;
  for (const auto& c : d.CharacterLists) {
    unlock.push_back(c.unlockedType);
    EXPECT_LT(c.skillId, static_cast<int>(d.CharacterSkillLists.size()));
  }
  for (int t : {1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19})
    EXPECT_NE(std::find(unlock.begin(), unlock.end(), t), unlock.end()) << "unlock type " << t;

  std::vector<int> conditions;
  for (const auto& chain : d.AchievementLists) conditions.push_back(chain.at(0).conditionType);
  EXPECT_EQ(conditions, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));

  const char* keywords[] = {"击飞", "过关", "广告", "钻石", "特殊", "复活"};
  int daily = 0;
  for (const auto& t : d.DailyTasks) {
    if (t.questType.find("日常") == std::string::npos) continue;
    EXPECT_NE(t.taskName.find(keywords[daily]), std::string::npos) << t.taskName;
    ++daily;
  }
  EXPECT_EQ(daily, 6);

  std::vector<int> kinds, looks;
  bool reward = false;
  for (const auto& s : InitData::stageData->StageList) {
    kinds.push_back(s.stage_type);
    looks.push_back(s.combination_id);
    if (s.stage_type == 4 && s.type != 4) reward = true;
    if (s.stage_type == 2) {
      EXPECT_GT(s.level_id, 20000);
    }
  }
  for (int k : {1, 2, 3, 4}) EXPECT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << "stage_type " << k;
  EXPECT_TRUE(reward);
  for (int c = 1; c <= 11; ++c) EXPECT_NE(std::find(looks.begin(), looks.end(), c), looks.end()) << "scene " << c;
  for (size_t i = 0; i < InitData::stageData->StageList.size(); ++i)
    EXPECT_EQ(InitData::stageData->StageList[i].stage_id, static_cast<int>(i) + 1);

  int buffs[4] = {};
  for (const auto& b : d.MergeBuffLists) ++buffs[b.buffId];
  EXPECT_EQ(d.MergeBuffIncomeTotalCount, buffs[1]);
  EXPECT_EQ(d.MergeBuffDiscountTotalCount, buffs[2]);
  EXPECT_EQ(d.MergeBuffSpeedTotalCount, buffs[3]);
  EXPECT_GT(buffs[1] * buffs[2] * buffs[3], 0);
  for (const auto& b : d.MergeBuffLists) EXPECT_EQ(b.buffDesc.front() == ' ', false);

  // Every gold-box sequence entry names a drop object of the gold box.
  for (const auto& h : InitData::HypocrisyBoxData->HypocrisyBoxList) {
    EXPECT_GE(h.ID, 1);
    EXPECT_LE(h.ID, static_cast<int>(InitData::GoldBoxData->GoldBoxList.size()));
  }
  // Levels the merge tables name stay within the weapon levels.
  for (const auto& m : d.MergeBaseLists) EXPECT_LE(m.coinsUnlockLevel, d.MergeLevelTotalCount);
  for (const auto& m : d.MergeDropLists) {
    EXPECT_LE(m.randLevel1, d.MergeLevelTotalCount);
    EXPECT_LE(m.randLevel2, d.MergeLevelTotalCount);
  }
}

TEST(InitData, FirstRunStoresTheCharacterAndWeaponPasses) {
  TableWorld w;
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;

  // Row 0 is the one free character: selected and stored by its secondId.
  const auto& c0 = d.CharacterLists.at(0);
  EXPECT_EQ(d.SelectedCharacter, 0);
  EXPECT_EQ(Prefs::GetInt("selectedCharacterId", -99), c0.secondId);
  EXPECT_EQ(Prefs::GetInt("characterStateNew" + std::to_string(c0.secondId)), 1);
  EXPECT_EQ(Prefs::GetInt("charSelectedDone" + std::to_string(c0.secondId), -99), 1);
  for (size_t i = 1; i < d.CharacterLists.size(); ++i)
    EXPECT_TRUE(d.GetCharacterNewLocked(d.CharacterLists[i].secondId)) << i;
  // The first stone character (parm 300) costs half before any random purchase.
  EXPECT_EQ(d.CharacterRandCost, 150);

  // No stored weapon: row 0 is in use; MergeMaxLevel 1 unlocks nothing beyond it.
  const auto& a0 = d.AmmoLists.at(0);
  EXPECT_EQ(d.SelectedAmmo, 0);
  EXPECT_EQ(Prefs::GetInt("selectedAmmoSecondId", -99), a0.secondId);
  EXPECT_FALSE(d.GetAmmoLocked(a0.secondId));
  EXPECT_TRUE(d.GetAmmoLocked(d.AmmoLists.at(1).secondId));

  // A first start opens the four middle merge slots.
  EXPECT_EQ(d.MergePosObjLists, (std::vector<int>{-1, 0, 0, -1, -1, 0, 0, -1, -1, -1, -1, -1}));

  // Everything written is in the file, flushed.
  auto saved = std::make_unique<engine::PrefsStore>();
  ASSERT_TRUE(saved->Open(w.dataDir() + "/prefs.db"));
  EXPECT_EQ(saved->GetInt("selectedCharacterId", -99), c0.secondId);
  EXPECT_EQ(saved->GetInt("selectedAmmoSecondId", -99), a0.secondId);
}

TEST(InitData, LaterRunKeepsSelectionsAndUnlocksMergedWeapons) {
  TableWorld w;
  Prefs::SetInt("selectedCharacterId", 3);      // secondId 3 is row 2
  Prefs::SetInt("characterStateNew3", 1);
  Prefs::SetInt("selectedAmmoSecondId", 104);   // row 3
  Prefs::SetInt("MergeMaxLevel", 5);
  Prefs::SetInt("CharacterDiscountBuyTimes", 1);
  Prefs::Save();
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;

  // The free character of row 0 is new to this save: unlocked, but the
  // player's stored choice stays.
  EXPECT_EQ(d.SelectedCharacter, 2);
  EXPECT_EQ(Prefs::GetInt("selectedCharacterId"), 3);
  EXPECT_FALSE(d.GetCharacterNewLocked(1));
  EXPECT_EQ(d.CharacterRandCost, 300);  // one random purchase made: full price

  EXPECT_EQ(d.SelectedAmmo, 3);
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(d.GetAmmoLocked(d.AmmoLists[row].secondId)) << row;
  EXPECT_TRUE(d.GetAmmoLocked(d.AmmoLists[5].secondId));
  EXPECT_TRUE(Prefs::GetInt("AMMOSelectedDone104", 0) == 0);  // unlocked by merging, not looked at
}

TEST(InitData, InvalidStoredSelectionGoesToTheFreeCharacter) {
  // No such character, a locked one, a text where the id belongs.
  for (int stored : {77, 5, -1}) {
    SCOPED_TRACE(stored);
    TableWorld w;
    if (stored >= 0)
      Prefs::SetInt("selectedCharacterId", stored);
    else
      Prefs::SetString("selectedCharacterId", "abc");
    Prefs::Save();
    DataCtrl& d = DataCtrl::Instance();
    ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
    EXPECT_EQ(d.SelectedCharacter, 0);
    EXPECT_EQ(Prefs::GetInt("selectedCharacterId"), d.CharacterLists[0].secondId);
  }
  // An existing save whose free character is unlocked already: the locked
  // character it names is not put in use; row 0 is, and the stored id stays.
  TableWorld w;
  Prefs::SetInt("characterStateNew1", 1);
  Prefs::SetInt("selectedCharacterId", 5);
  Prefs::Save();
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  EXPECT_EQ(d.SelectedCharacter, 0);
  EXPECT_TRUE(d.GetCharacterNewLocked(5));
  EXPECT_EQ(Prefs::GetInt("selectedCharacterId"), 5);
}

// A stored weapon of no row: the weapon in use is row 0, which the merge
// level unlocks; the stored id is left for the weapon screen to replace.
TEST(InitData, StoredWeaponOfNoRowFallsBackToRowZero) {
  TableWorld w;
  Prefs::SetInt("selectedAmmoSecondId", 999);
  Prefs::Save();
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  EXPECT_EQ(d.SelectedAmmo, 0);
  EXPECT_FALSE(d.GetAmmoLocked(d.AmmoLists[0].secondId));
  EXPECT_TRUE(d.GetAmmoLocked(d.AmmoLists[1].secondId));
  EXPECT_EQ(Prefs::GetInt("selectedAmmoSecondId"), 999);
}

// The stored slot codes are honoured slot by slot; a code that means no slot
// (-500) reads as the slot's default while its key keeps it; the four first
// slots reopen only while locked, or while the guide is before its second step.
TEST(InitData, StoredMergeSlotsAreHonoured) {
  struct Case {
    bool guideDone;
    int maxLevel, guideStep;
    std::vector<int> want;
  };
  const Case cases[] = {
      {true, 5, 9, {7, -1005, 0, 0, -1, 0, 0, -1, -1, -1, -1, -1}},
      {false, 1, 1, {7, 0, 0, 0, -1, 0, 0, -1, -1, -1, -1, -1}},   // guide early: emptied again
      {false, 1, 2, {7, -1005, 0, 0, -1, 0, 0, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.guideDone << " " << c.maxLevel << " " << c.guideStep);
    TableWorld w;
    Prefs::SetInt("UserGuideDone", c.guideDone ? 1 : 0);
    Prefs::SetInt("MergeMaxLevel", c.maxLevel);
    Prefs::SetInt("UserGuideStep", c.guideStep);
    Prefs::SetInt("MergePosObj0", 7);
    Prefs::SetInt("MergePosObj1", -1005);
    Prefs::SetInt("MergePosObj3", 0);
    Prefs::SetInt("MergePosObj5", -1);
    Prefs::SetInt("MergePosObj11", -500);
    Prefs::Save();
    DataCtrl& d = DataCtrl::Instance();
    ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
    EXPECT_EQ(d.MergePosObjLists, c.want);
    for (int slot = 0; slot < 11; ++slot) EXPECT_EQ(d.GetMergePosObj(slot), c.want[slot]) << slot;
    EXPECT_EQ(d.GetMergePosObj(11), -500);
    // The unknown code and the box earn nothing; the level-7 weapon does.
    EXPECT_EQ(d.GetIncomePerSecond(), d.MergeBaseLists[6].exactIncome);
  }
}

TEST(InitData, UpgradeMaximaFollowTheirColumns) {
  TableWorld w;
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  float throwMax = 0;
  const game::CharacterList* charge = &d.CharacterLists[0];
  const game::CharacterList* gen = &d.CharacterLists[0];
  const game::CharacterList* speed = &d.CharacterLists[0];
  for (const auto& c : d.CharacterLists) {
    throwMax = std::max(throwMax, (c.bullet_throwforce + c.bullet_force_ex * c.level_max) * c.Bullet_fadetime);
    if (c.chargerate > charge->chargerate) charge = &c;
    if (c.Bullet_generation > gen->Bullet_generation) gen = &c;
    if (c.move_speed > speed->move_speed) speed = &c;
  }
  EXPECT_FLOAT_EQ(d.ThrowForceMax, throwMax);
  EXPECT_FLOAT_EQ(d.SkillMax, static_cast<float>(charge->chargerate - charge->chargerate_ex * charge->level_max));
  EXPECT_FLOAT_EQ(d.GenerationMax, gen->Bullet_generation);
  EXPECT_FLOAT_EQ(d.SpeedMax, speed->move_speed + speed->move_speed_ex * speed->level_max);
}

TEST(InitData, TiesInTheSpeedOrderKeepTheEarlierRow) {
  AssetsCopy copy;
  // Give rows 1 and 2 the same top move_speed, row 2 a larger per-level step.
  SetCells(copy, "data/NewCharacterList.csv", {{1, 21, "99.0"}, {2, 21, "99.0"}, {2, 22, "5.0"}});
  TableWorld w(copy.path());
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  const auto& row1 = d.CharacterLists[1];
  EXPECT_FLOAT_EQ(d.SpeedMax, 99.0f + row1.move_speed_ex * row1.level_max);
}

// Free characters at rows 0, 2 and 3 (an unlock type 12 row with parm 0 is
// free too): all three are unlocked and marked seen, the last one is selected
// and stored by its secondId, and the free type-12 row sets no price.
TEST(InitData, FirstRunUnlocksEveryFreeCharacterAndSelectsTheLast) {
  AssetsCopy copy;
  SetCells(copy, "data/NewCharacterList.csv", {{2, 4, "0"}, {3, 4, "0"}});
  TableWorld w(copy.path());
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  ASSERT_EQ(d.CharacterLists[2].unlockedType, 12);
  for (int row : {0, 2, 3}) {
    int second = d.CharacterLists[row].secondId;
    EXPECT_FALSE(d.GetCharacterNewLocked(second)) << row;
    EXPECT_FALSE(d.GetCharacterUnselectDone(second)) << row;
  }
  EXPECT_TRUE(d.GetCharacterNewLocked(d.CharacterLists[1].secondId));
  EXPECT_EQ(d.SelectedCharacter, 3);
  EXPECT_EQ(Prefs::GetInt("selectedCharacterId"), d.CharacterLists[3].secondId);
  // The next type-12 row with a positive parm (600) sets the price, halved.
  EXPECT_EQ(d.CharacterRandCost, 300);
}

TEST(InitData, EnglishSystemReadsEnglishTipsOnly) {
  TableWorld w(tables_test::ShippedAssets(), "en-US");
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  ASSERT_FALSE(d.TipsLists.empty());
  EXPECT_EQ(d.TipsLists[0].tips.find("Drag"), 0u);
  EXPECT_EQ(d.LocalizationData.loading, "加载中");
  EXPECT_EQ(d.currentLanguage, game::SystemLanguage::ChineseSimplified);
}

TEST(InitData, StageListFolderFollowsTheVersion) {
  struct Case { int stored; const char* ab; size_t rows; };
  // Row counts of the shipped variants: root 150, version1 145, version2 142, version3 140.
  const Case cases[] = {
      {-1, nullptr, 150}, {0, nullptr, 145}, {1, nullptr, 142}, {2, nullptr, 140}, {5, nullptr, 150},
      {-1, "1", 142},     // the A/B answer chooses the folder in the same start-up
      {2, "0", 140},      // once set, the version does not follow the SDK
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << " ab " << (c.ab ? c.ab : "none"));
    TableWorld w;
    if (c.stored != -1) {
      Prefs::SetInt("stagelistversion", c.stored);
      Prefs::Save();
    }
    game::ABConfig ab;
    if (c.ab) ab["stagelistversion"] = c.ab;
    DataCtrl& d = DataCtrl::Instance();
    ASSERT_TRUE(d.initData(c.ab ? &ab : nullptr)) << d.TableLoadError;
    ASSERT_TRUE(InitData::stageData);
    EXPECT_EQ(InitData::stageData->StageList.size(), c.rows);
  }
}

TEST(InitData, MissingChainFileLeavesExactlyTheLaterTablesEmpty) {
  const char* chain[] = {"StageJson/StageList.csv", "StageJson/SceneCombiniationListJson.json",
                         "SuperModle/SuperPropList.json", "SuperLibJson/SuperLibraryList.json",
                         "SuperBoxJson/BoxRewardList.json", "BoxJson/BoxList.csv",
                         "SkillValue/SkillValueJson.csv", "BoxJson/hypocrisyBox.csv"};
  for (int missing = 0; missing < 8; ++missing) {
    SCOPED_TRACE(chain[missing]);
    AssetsCopy copy;
    copy.Remove(chain[missing]);
    TableWorld w(copy.path());
    engine::log::StartCapture();
    DataCtrl& d = DataCtrl::Instance();
    EXPECT_TRUE(d.initData(nullptr)) << d.TableLoadError;  // not a failure of the start-up tables
    std::string path(chain[missing]);
    path = path.substr(0, path.rfind('.'));
    EXPECT_TRUE(engine::log::CapturedContains(path + " is missing"));
    engine::log::StopCapture();
    bool loaded[] = {bool(InitData::stageData),    bool(InitData::sceneCombiniationData),
                     bool(InitData::suprescdata),  bool(InitData::superlibdata),
                     bool(InitData::supreBoxdata), bool(InitData::GoldBoxData),
                     bool(InitData::SkillValueData), bool(InitData::HypocrisyBoxData)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(loaded[i], i < missing) << "table " << i;
    EXPECT_EQ(InitData::StageRow(1) != nullptr, missing > 0);
    EXPECT_EQ(InitData::SkillValueRow(5) != nullptr, missing > 6);
  }
}

// Every start-up table broken in turn: the load fails naming the file and the
// place, the later tables are not read and the save stays as it was.
TEST(InitData, BrokenTableStopsTheLoadAndLeavesTheSave) {
  struct Case { const char* file; const char* text; const char* expect; };
  const Case cases[] = {
      {"language/tipsScn.csv", "id,tips\n1\n", "language/tipsScn: line 2, column 2"},
      {"data/Common.json", "{\"offlineTimeCountMax\": ", "data/Common"},
      {"language/scn.json", "[]", "language/scn"},
      {"data/SignAward.csv", "id,type,award\n1,1,x\n", "data/SignAward: line 2, column 3"},
      {"data/AchievementList.csv", "h\n1,1,5,1,1\n", "data/AchievementList: line 2, column 6"},
      {"data/BossPig.csv", "h\n0,1,2,3,4,5.5\n", "data/BossPig: line 2, column 6"},
      {"data/BossMonkey.csv", "h\n0,1,2,3\n", "data/BossMonkey: line 2"},
      {"data/BossTank.csv", "h\r\n\r\n0,1,2,\r\n", "data/BossTank: line 3, column 4"},
      {"data/DailyTask.csv", "h\n1,a,b,c,d,e,f,g,h,i\n", "data/DailyTask: line 2, column 4"},
      {"data/NewCharacterList.csv", "h\n", "data/NewCharacterList"},
      {"data/AmmoList.csv", "h\n0,101,a,b,10,0.2,1.2,80,x\n", "data/AmmoList: line 2, column 9"},
      {"data/SmallBatteryList.csv", "h\n0,1.x,2,3\n", "data/SmallBatteryList: line 2, column 2"},
      {"data/BigBatteryList.csv", "h\n0,1,2\n", "data/BigBatteryList: line 2"},
      {"data/MeteoritesRewardList.csv", "h\n0,1,z\n", "data/MeteoritesRewardList: line 2, column 3"},
      {"data/BoxRewardList.csv", "h\n1,1,100\n", "data/BoxRewardList: line 2"},
      {"data/CharacterSkillList.csv", "h\n0,1,1,1,1,1,1,1.5\n", "data/CharacterSkillList: line 2, column 8"},
      {"data/PrizeWheel.csv", "h\n1,a,1,w,t\n", "data/PrizeWheel: line 2, column 4"},
      {"data/MergeBase.csv", "h\n1,4,5000,1,1e3,1.15,1,1,1,1,1,1\n", "data/MergeBase: line 2, column 5"},
      {"data/MergeBuff.csv", "h\nx,1,1,1,1\n", "data/MergeBuff: line 2"},
      {"data/MergeDrop.csv", "h\n1,0,0,0,-\n", "data/MergeDrop: line 2, column 5"},
      {"data/MergeUFODropList.csv", "h\n1,1,2|60,d\n", "data/MergeUFODropList: line 2"},
      {"data/MergeUFODropItemList.csv", "h\n1,1,1,1,1.0\n", "data/MergeUFODropItemList: line 2, column 5"},
      {"data/OfflineList.csv", "h\n", "data/OfflineList"},
      {"StageJson/StageList.csv", "h\n1,1,1,1,1,1,10,5,20,50,x\n", "StageJson/StageList: line 2, column 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    AssetsCopy copy;
    copy.Write(c.file, c.text);
    TableWorld w(copy.path());
    engine::log::StartCapture();
    DataCtrl& d = DataCtrl::Instance();
    EXPECT_FALSE(d.initData(nullptr));
    EXPECT_FALSE(d.TablesLoaded);
    EXPECT_NE(d.TableLoadError.find(c.expect), std::string::npos) << d.TableLoadError;
    EXPECT_TRUE(engine::log::CapturedContains(c.expect));
    engine::log::StopCapture();
    // Nothing after the failing table was read.
    if (std::string(c.file).rfind("data/Merge", 0) != 0 && std::string(c.file) != "data/OfflineList.csv" &&
        std::string(c.file) != "StageJson/StageList.csv") {
      EXPECT_TRUE(d.OfflineLists.empty());
      EXPECT_TRUE(d.MergePosObjLists.empty());
    }
    EXPECT_FALSE(InitData::stageData);
    // The save of a start-up table failure holds nothing new.
    if (std::string(c.file) != "StageJson/StageList.csv") {
      auto saved = std::make_unique<engine::PrefsStore>();
      ASSERT_TRUE(saved->Open(w.dataDir() + "/prefs.db"));
      EXPECT_EQ(saved->size(), 0u);
    }
  }
}

// Every start-up table missing in turn: the load fails naming the file, and
// the save stays as it was.
TEST(InitData, MissingStartupTableStopsTheLoadAndLeavesTheSave) {
  const char* files[] = {
      "language/tipsScn.csv", "data/Common.json", "language/scn.json", "data/SignAward.csv",
      "data/AchievementList.csv", "data/BossPig.csv", "data/BossMonkey.csv", "data/BossTank.csv",
      "data/DailyTask.csv", "data/NewCharacterList.csv", "data/AmmoList.csv", "data/SmallBatteryList.csv",
      "data/BigBatteryList.csv", "data/MeteoritesRewardList.csv", "data/BoxRewardList.csv",
      "data/CharacterSkillList.csv", "data/PrizeWheel.csv", "data/MergeBase.csv", "data/MergeBuff.csv",
      "data/MergeDrop.csv", "data/MergeUFODropList.csv", "data/MergeUFODropItemList.csv",
      "data/OfflineList.csv",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    AssetsCopy copy;
    copy.Remove(file);
    TableWorld w(copy.path());
    engine::log::StartCapture();
    DataCtrl& d = DataCtrl::Instance();
    EXPECT_FALSE(d.initData(nullptr));
    std::string path(file);
    path = path.substr(0, path.rfind('.'));
    EXPECT_EQ(d.TableLoadError, path + ": file is missing");
    EXPECT_TRUE(engine::log::CapturedContains(path + ": file is missing"));
    engine::log::StopCapture();
    EXPECT_FALSE(d.TablesLoaded);
    EXPECT_FALSE(InitData::stageData);
    auto saved = std::make_unique<engine::PrefsStore>();
    ASSERT_TRUE(saved->Open(w.dataDir() + "/prefs.db"));
    EXPECT_EQ(saved->size(), 0u);
    EXPECT_EQ(Prefs::Store().size(), 0u);
  }
}

TEST(InitData, RowWhoseIdIsNotItsPositionIsAFailure) {
  for (const char* file : {"data/NewCharacterList.csv", "data/AmmoList.csv"}) {
    SCOPED_TRACE(file);
    AssetsCopy copy;
    std::string text = copy.Read(file);
    size_t second = text.find('\n', text.find('\n') + 1) + 1;  // the second data row starts with "1,"
    ASSERT_EQ(text.substr(second, 2), "1,");
    text.replace(second, 1, "5");
    copy.Write(file, text);
    TableWorld w(copy.path());
    DataCtrl& d = DataCtrl::Instance();
    EXPECT_FALSE(d.initData(nullptr));
    std::string path(file);
    path = path.substr(0, path.rfind('.'));
    EXPECT_EQ(d.TableLoadError, path + ": line 3, column 1: data row 2 has id 5, the list needs id 1");
  }
}

TEST(InitData, AchievementRowsOfOneTypeFormAChainOnlyWhenAdjacent) {
  AssetsCopy copy;
  copy.Write("data/AchievementList.csv",
             "id,conditionType,conditionParm,mode,rewardType,rewardParm\n"
             "1,1,5,1,1,10\n2,1,10,1,1,20\n3,2,5,1,1,10\n4,1,50,1,1,30\n");
  TableWorld w(copy.path());
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  ASSERT_EQ(d.AchievementLists.size(), 3u);
  EXPECT_EQ(d.AchievementLists[0].size(), 2u);
  EXPECT_EQ(d.AchievementLists[1].at(0).conditionType, 2);
  EXPECT_EQ(d.AchievementLists[2].at(0).conditionParm, 50);
}

TEST(InitData, HandDataReaderRunsAfterTheTablesBeforeTheMaxima) {
  TableWorld w;
  DataCtrl& d = DataCtrl::Instance();
  static bool ran;
  static bool orderOk;
  ran = orderOk = false;
  auto* const shipped = DataCtrl::HandDataReader;  // the coin levels' grid reader, put back below
  DataCtrl::HandDataReader = [](DataCtrl& dc) {
    ran = true;
    orderOk = !dc.CharacterLists.empty() && dc.ThrowForceMax == 0 && dc.MergePosObjLists.empty();
    dc.HandLevelDatas.push_back({{{1.0f, 2.0f}}});
  };
  bool ok = d.initData(nullptr);
  DataCtrl::HandDataReader = shipped;
  ASSERT_TRUE(ok) << d.TableLoadError;
  EXPECT_TRUE(ran);
  EXPECT_TRUE(orderOk);
  EXPECT_EQ(d.HandLevelDatas.size(), 1u);
  EXPECT_GT(d.ThrowForceMax, 0);
}

TEST(InitData, RowLookupsOfShortTablesFindNothing) {
  TableWorld w;
  EXPECT_EQ(InitData::StageRow(1), nullptr);   // nothing loaded yet
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  const size_t n = InitData::stageData->StageList.size();
  EXPECT_EQ(InitData::StageRow(0), nullptr);
  EXPECT_EQ(InitData::StageRow(static_cast<int>(n))->stage_id, static_cast<int>(n));
  EXPECT_EQ(InitData::StageRow(static_cast<int>(n) + 1), nullptr);
  EXPECT_EQ(InitData::SkillValueRow(9)->id, 10);
  EXPECT_EQ(InitData::SkillValueRow(10), nullptr);
  EXPECT_EQ(InitData::SkillValueRow(-1), nullptr);
}

TEST(MergeTables, CoinUnitIsIncomePerSecondDividedByEight) {
  TableWorld w;
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  // exactIncome of each level, from the table itself.
  auto exact = [&](int level) { return d.MergeBaseLists.at(level - 1).exactIncome; };
  d.MergePosObjLists = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(d.GetMergeCoinIncome(), 0);
  // Weapons count; boxes, empty, locked and unknown slots do not.
  d.MergePosObjLists = {10, 12, -1, 0, -1005, -10003, 12, 0, 0, 0, 0, 999};
  mpz_class sum = exact(10) + exact(12) + exact(12);
  EXPECT_EQ(d.GetIncomePerSecond(), sum);
  EXPECT_EQ(d.GetMergeCoinIncome(), sum / 8);
}

}  // namespace
