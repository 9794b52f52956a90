// The generated levels on tables and plans of the test's own: the opening
// placement and the next-segment requests, the pull list, positions and
// gaps, the pools, the stored give-up length of variant 1, the prepared
// levels, and the roads that stand in when a table, plan or pool is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"
#include "tests/levels/level_fixture.h"

namespace {

using levels_test::Level;
using levels_test::PlainStages;
using Kind = game::UIManager::LevelKind;

constexpr int kLevel = 41;  // a plain level played as a generated one (its next row holds it back)
const char* const kSurface = "130RandomSurface/130RandomSurface.csv";

struct Row {
  int id, weight, min, max, hard;
};

std::string Table(int l0, const std::vector<Row>& rows) {
  std::string text = "Number,library_id,weight,MinDistance,MaxDistance,length,hard\n";
  int n = 0;
  for (const Row& r : rows)
    text += std::to_string(++n) + "," + std::to_string(r.id) + "," + std::to_string(r.weight) + "," +
            std::to_string(r.min) + "," + std::to_string(r.max) + "," + std::to_string(l0) + "," +
            std::to_string(r.hard) + "\n";
  return text;
}

// A plan of one position per class in `hards`, each gap range `range`.
std::string Plan(const std::vector<int>& hards, const std::string& range = "5-5") {
  std::string text = "ID,LibHard,Distance_1,Distance_2,Distance_3\n";
  int n = 0;
  for (int h : hards) text += std::to_string(++n) + "," + std::to_string(h) + "," + range + "," + range + "," + range + "\n";
  return text;
}

const std::vector<Row> kPlainPools = {{1, 1, 20, 30, 1}, {2, 1, 20, 30, 1}, {3, 1, 20, 30, 2},
                                      {5, 1, 20, 30, 2}, {6, 1, 20, 30, 3}, {7, 1, 20, 30, 3}};

// Level 41 played as a generated level, on tables and plans of the test's own.
class Generated : public levels_test::OwnContent {
 public:
  Generated() : OwnContent(kLevel) {}
  // The same plan in the five plan files (the build draws one of them).
  void Plans(const std::string& plan) {
    for (int n = 1; n <= 5; ++n) assets.Write("AB/EndLessList/130LvListJson" + std::to_string(n) + ".csv", plan);
  }
  game::UIManager* Play(int variant, int died = 0) {
    auto stages = PlainStages(80);
    stages->StageList[kLevel].stage_type = 3;  // the next row keeps level 41 from being hand-made
    return OwnContent::Play(stages, {.endlessListVersion = variant, .diedCount = died});
  }
};

// N = 15 and StartNum 7: the build places 0 to 6, the next eight requests
// place 7 to 14 (the one placing 14 lays the goal 50 beyond it), later ones
// nothing. The first stands at 110, each next one its gap beyond the carried
// length of the one before.
TEST(GeneratedLevel, OpensWithSevenAndStreamsOneARequestToTheGoal) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  g.assets.Write(kSurface, Table(15, kPlainPools));
  game::UIManager* board = g.Play(-1);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->BuiltLevelKind, Kind::Generated);
  EXPECT_EQ(Level::PlacedCount(), 7);
  for (int request = 1; request <= 8; ++request) {
    EXPECT_TRUE(Level::Goals().empty()) << request;
    board->dynamicRandomCreateLib();
    EXPECT_EQ(Level::PlacedCount(), 7 + request);
  }
  board->dynamicRandomCreateLib();
  EXPECT_EQ(Level::PlacedCount(), 15);
  const auto segs = Level::Segments();
  ASSERT_EQ(segs.size(), 15u);
  EXPECT_EQ(segs[0]->transform()->position().z, 110);
  for (size_t i = 1; i < segs.size(); ++i) {
    const float gap = static_cast<float>(board->AllRandomLibPrefabsDistance[i]);
    EXPECT_GE(gap, 20);
    EXPECT_LT(gap, 30);
    EXPECT_FLOAT_EQ(segs[i]->transform()->position().z,
                    segs[i - 1]->transform()->position().z + board->CarriedLength(segs[i - 1]) + gap);
  }
  const auto goals = Level::Goals();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_FLOAT_EQ(goals[0]->transform()->position().z,
                  segs.back()->transform()->position().z + 50 + 0.5f * board->CarriedLength(segs.back()));
  // N turns of two or three ids each; the level uses the first N.
  EXPECT_GE(board->AllRandomLibPrefabs.size(), 30u);
  EXPECT_LE(board->AllRandomLibPrefabs.size(), 45u);
  EXPECT_EQ(Level::Ids(), std::vector<int>(board->AllRandomLibPrefabs.begin(), board->AllRandomLibPrefabs.begin() + 15));
}

// N = 5: all five and the goal 70 beyond at once; an arena last gets no goal.
TEST(GeneratedLevel, AShortLevelIsPlacedWhole) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  g.assets.Write(kSurface, Table(5, kPlainPools));
  game::UIManager* board = g.Play(-1);
  ASSERT_TRUE(board);
  const auto segs = Level::Segments();
  ASSERT_EQ(segs.size(), 5u);
  const auto goals = Level::Goals();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_FLOAT_EQ(goals[0]->transform()->position().z,
                  segs.back()->transform()->position().z + 70 + 0.5f * board->CarriedLength(segs.back()));
  g.assets.Write(kSurface, Table(5, {{180, 1, 20, 30, 1}, {180, 1, 20, 30, 2}, {180, 1, 20, 30, 3}}));
  ASSERT_TRUE(g.Play(-1));
  EXPECT_EQ(Level::PlacedCount(), 5);
  EXPECT_TRUE(Level::Goals().empty());
}

// The A/B plan: one id of its class a position. A pull-list id at position
// 7 (55) is placed by the build, and so is 108 right after it; gaps "5-5".
TEST(GeneratedLevel, APlanLevelPlacesPullListSegmentsAtOnce) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  g.assets.Write(kSurface, Table(20, {{1, 1, 20, 30, 1}, {55, 1, 20, 30, 2}, {108, 1, 20, 30, 3}}));
  g.Plans(Plan({1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 1, 1}));
  game::UIManager* board = g.Play(0);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->BuiltLevelKind, Kind::Generated);
  EXPECT_EQ(Level::Ids(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 55, 108}));
  EXPECT_EQ(board->StartNum, 9);
  EXPECT_EQ(board->AllRandomLibPrefabsDistance, std::vector<int>(12, 5));
  for (int i = 0; i < 3; ++i) board->dynamicRandomCreateLib();
  EXPECT_EQ(Level::PlacedCount(), 12);
  EXPECT_EQ(Level::Goals().size(), 1u);
}

// Gaps are drawn from the lower bound up to, not including, the upper one.
TEST(GeneratedLevel, GapRanges) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  g.assets.Write(kSurface, Table(20, {{1, 1, 20, 30, 1}, {2, 1, 20, 30, 2}, {3, 1, 20, 30, 3}}));
  g.Plans(Plan(std::vector<int>(40, 1), "5-8"));
  game::UIManager* board = g.Play(0);
  ASSERT_TRUE(board);
  const std::set<int> planGaps(board->AllRandomLibPrefabsDistance.begin(), board->AllRandomLibPrefabsDistance.end());
  EXPECT_EQ(planGaps, (std::set<int>{5, 6, 7}));
  ASSERT_TRUE(g.Play(-1));
  for (int gap : g.w.board()->AllRandomLibPrefabsDistance) {
    EXPECT_GE(gap, 20);
    EXPECT_LE(gap, 29);
  }
}

// A row enters its class's pool `weight` times; weight 0 or a class other
// than 1 to 3 never.
TEST(GeneratedLevel, PoolsByWeightAndClass) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  g.assets.Write(kSurface, Table(20, {{1, 2, 20, 30, 1}, {3, 3, 20, 30, 2}, {5, 0, 20, 30, 2}, {6, 1, 20, 30, 3},
                                      {7, 2, 20, 30, 4}}));
  game::UIManager* board = g.Play(-1);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->RandomLibOne, (std::vector<int>{1, 1}));
  EXPECT_EQ(board->RandomLibTwo, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(board->RandomLibThree, (std::vector<int>{6}));
  for (int id : board->AllRandomLibPrefabs) EXPECT_TRUE(id == 1 || id == 3 || id == 6) << id;
}

// Variant 1 stores the give-up length from the table's first row (L0 - 10
// above 25, else 15); the other variants leave it.
TEST(GeneratedLevel, VariantOneStoresTheGiveUpLength) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  g.Plans(Plan(std::vector<int>(12, 1)));
  for (auto [variant, l0, stored] : {std::tuple{1, 26, 16}, std::tuple{1, 25, 15}, std::tuple{-1, 30, 33},
                                     std::tuple{0, 30, 33}, std::tuple{2, 30, 33}}) {
    SCOPED_TRACE(variant);
    g.assets.Write(kSurface, Table(l0, kPlainPools));
    engine::Prefs::SetInt(game::DataObject::SaveFaceNum, 33);
    game::DataCtrl::Instance().SaveFaceNum = 33;
    ASSERT_TRUE(g.Play(variant));
    EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::SaveFaceNum), stored);
  }
}

// The give-up road: the stored number of segments from "RandomLevel/RandomLevel".
TEST(GeneratedLevel, TheGiveUpRoadHasTheStoredLength) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  engine::Prefs::SetInt(game::DataObject::SaveFaceNum, 9);
  game::DataCtrl::Instance().SaveFaceNum = 9;
  game::UIManager* board = g.Play(-1, /*died=*/3);
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->isRanWanZun);
  g.w.StreamAll();
  EXPECT_EQ(Level::PlacedCount(), 9);
  EXPECT_EQ(Level::Goals().size(), 1u);
  EXPECT_EQ(Level::Logged("is generated instead"), 0);
}

// A prepared level: "LevelJson" + 10001..10019 from the resource root, whatever the folder.
TEST(PreparedLevel, OneOfTheNineteenFromTheRoot) {
  Level w({.level = 45, .stageListVersion = 1});
  ASSERT_TRUE(w.loaded);
  std::set<std::string> read;
  for (int run = 0; run < 25; ++run) {
    ASSERT_TRUE(w.Reload(45));
    auto stages = PlainStages(80);
    stages->StageList[45].stage_type = 3;
    game::InitData::stageData = stages;
    engine::log::StartCapture();
    w.board()->InitLib();
    ASSERT_EQ(w.board()->BuiltLevelKind, Kind::Prepared);
    for (const auto& line : engine::log::CapturedLines())
      if (line.text.rfind("level: prepared level ", 0) == 0) read.insert(line.text.substr(22));
    EXPECT_EQ(Level::Logged("is generated instead"), 0);
    EXPECT_GT(Level::PlacedCount(), 0);
  }
  EXPECT_GT(read.size(), 8u);
  for (const std::string& name : read) {
    const int n = std::stoi(name.substr(9));
    EXPECT_GE(n, 10001) << name;
    EXPECT_LE(n, 10019) << name;
  }
}

// No plan file: the plan variants follow the weighted rule, and a give-up
// road is still laid; a table without a pool the weighted rule needs falls
// back to the shipped table, and failing that to a short plain road; every
// one of them reaches a goal.
TEST(GeneratedLevel, AMissingPlanOrPoolStillGivesARoadToAGoal) {
  Generated g;
  ASSERT_TRUE(g.w.loaded);
  for (int n = 1; n <= 5; ++n) g.assets.Remove("AB/EndLessList/130LvListJson" + std::to_string(n) + ".csv");
  game::UIManager* board = g.Play(0);
  ASSERT_TRUE(board);
  EXPECT_EQ(Level::Logged("is missing or unreadable; the level follows the weighted rule"), 1);
  g.w.StreamAll();
  EXPECT_EQ(Level::PlacedCount(), 22);  // L0 of the shipped table
  EXPECT_EQ(Level::Goals().size(), 1u);

  board = g.Play(0, /*died=*/3);
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->isRanWanZun);
  g.w.StreamAll();
  EXPECT_GT(Level::PlacedCount(), 0);
  EXPECT_EQ(Level::Goals().size(), 1u);

  // Only easy rows: pools 2 and 3 are empty.
  g.assets.Write(kSurface, Table(12, {{1, 1, 20, 30, 1}, {2, 1, 20, 30, 1}}));
  board = g.Play(-1);
  ASSERT_TRUE(board);
  EXPECT_EQ(Level::Logged("a short road of plain segments is laid"), 1);
  g.w.StreamAll();
  EXPECT_EQ(Level::Ids(), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  ASSERT_EQ(Level::Goals().size(), 1u);
  EXPECT_LE(Level::WidestGap(0, Level::Goals()[0]->transform()->position().z), 1e-3f);

  g.assets.Remove(kSurface);
  ASSERT_TRUE(g.Play(-1));
  EXPECT_EQ(Level::Logged("130RandomSurface/130RandomSurface is missing or unreadable"), 1);
  g.w.StreamAll();
  EXPECT_EQ(Level::PlacedCount(), 10);
  EXPECT_EQ(Level::Goals().size(), 1u);
}

}  // namespace
