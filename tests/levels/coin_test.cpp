// Coin levels: the level-editor grid's cell grammar and its reading at
// start-up, and the coin-level builder on grids of the test's own (rows of
// small blocks by band, stacks, obstacle kinds, whole segments, the goal),
// with the board ring; a grid that cannot build the level gets a generated road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/render.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/CubeBarrier.h"
#include "game/run/InitData.h"
#include "game/run/LevelEditorConfig.h"
#include "tests/levels/level_fixture.h"

namespace {

using game::LevelEditorConfig;
using levels_test::Level;
using levels_test::PlainStages;
using Kind = game::UIManager::LevelKind;

struct CellCase {
  const char* cell;
  std::vector<float> values;  // empty: outside the grammar
};

TEST(LevelEditorGrid, ConvertsEachCellToItsFiveValues) {
  const CellCase cases[] = {
      {"3", {3, 1, 1, -1, 1}},
      {"12-3!2", {12, 3, 1, 2, 1}},
      {"7#1.5*4", {7, 1, 1.5f, -1, 4}},
      {"5b", {45, 1, 1, -1, 1}},
      {"5bxy", {45, 1, 1, -1, 1}},
      {"4-2.7", {4, 2.7f, 1, -1, 1}},
      {"4-", {4, 1, 1, -1, 1}},
      {"2-3#0.5!0*2", {2, 3, 0.5f, 0, 2}},
      {"", {-1, -1, -1, -1, -1}},
      {"b", {-1, -1, -1, -1, -1}},
      {"-#!*", {-1, -1, -1, -1, -1}},
      {"x", {-1, -1, -1, -1, -1}},
      {"3#2-1", {}},
      {"3-1-2", {}},
      {"5b-2", {}},
      {"3-x", {}},
      {"abc3", {}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.cell);
    LevelEditorConfig::Cell out;
    std::string reason;
    const bool ok = LevelEditorConfig::ConvertCell(c.cell, out, reason);
    EXPECT_EQ(ok, !c.values.empty()) << reason;
    if (ok) EXPECT_EQ(out, c.values);
    else EXPECT_FALSE(reason.empty());
  }
}

std::string GridText(const std::vector<std::vector<std::string>>& rows) {
  std::string text = "row,c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> cells = rows[r];
    cells.resize(11);
    text += std::to_string(r);
    for (const std::string& c : cells) text += "," + c;
    text += "\r\n";
  }
  return text;
}

TEST(LevelEditorGrid, ReadsRowsAndRefusesAGridOutsideTheGrammar) {
  Level w;  // a world for the log
  ASSERT_TRUE(w.loaded);
  LevelEditorConfig config;
  engine::log::StartCapture();
  EXPECT_TRUE(config.ReadText("g", "row,c0\n").empty());
  EXPECT_EQ(config.H, 0);
  EXPECT_EQ(config.V, 11);
  EXPECT_EQ(Level::Logged("初始化成功 0"), 1);
  const LevelEditorConfig::Grid grid = config.ReadText("g", GridText({{"1", "2-2"}, {}, {"", "", "3"}}) + "\n\n");
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(config.H, 3);
  EXPECT_EQ(grid[0][1], (LevelEditorConfig::Cell{2, 2, 1, -1, 1}));
  EXPECT_EQ(grid[1][5], (LevelEditorConfig::Cell{-1, -1, -1, -1, -1}));
  EXPECT_EQ(Level::Logged("初始化成功 33"), 1);
  // A short line, or a cell outside the grammar: the grid reads as none, logged with its place.
  EXPECT_TRUE(config.ReadText("short", "row,c0\n0,1,2\n").empty());
  EXPECT_EQ(Level::Logged("level-editor grid short: line 2 has 3 fields, not 12"), 1);
  EXPECT_TRUE(config.ReadText("bad", GridText({{"1"}, {"1", "2#1-1"}})).empty());
  EXPECT_EQ(Level::Logged("level-editor grid bad: line 3, column 3:"), 1);
  EXPECT_EQ(config.H, 0);
}

TEST(LevelEditorGrid, TheStartUpReadsEveryShippedGridInTheRegistrysOrder) {
  Level w;
  ASSERT_TRUE(w.loaded);
  const auto& grids = game::DataCtrl::Instance().HandLevelDatas;
  ASSERT_EQ(grids.size(), 3u);
  for (const auto& grid : grids) {
    EXPECT_GT(grid.size(), 20u);
    for (const auto& row : grid) EXPECT_EQ(row.size(), 11u);
  }
}

constexpr int kLevel = 14;

// Level 14 playing coin grid n of the grids of the test's own.
class CoinLevel : public levels_test::OwnContent {
 public:
  explicit CoinLevel(const std::vector<std::string>& grids) : OwnContent(kLevel, Files(grids)) {}
  game::UIManager* Play(int grid) {
    auto stages = PlainStages(40);
    stages->StageList[kLevel - 1].type = 2;
    stages->StageList[kLevel - 1].stage_type = 2;
    stages->StageList[kLevel - 1].level_id = 20000 + grid;
    return OwnContent::Play(stages);
  }

 private:
  static OwnContent::Files Files(const std::vector<std::string>& grids) {
    OwnContent::Files files;
    for (size_t n = 0; n < grids.size(); ++n)
      files.emplace_back("LevelEditor/CoinLevel" + std::to_string(n + 1) + ".txt", grids[n]);
    return files;
  }
};

engine::GameObject* Group(const std::string& name) {
  const auto found = Level::Named(name);
  return found.size() == 1 ? found[0] : nullptr;
}

const std::string& MaterialOf(engine::GameObject* go) {
  return go->GetComponent<engine::MeshRenderer>()->materialSlots()[0].path;
}

// Cells along the row by band, stacked by height, an empty row keeping its
// place, obstacle kinds on blocks tagged "Enemy", whole segments pushing the
// later rows on by twice their length, the goal 70 beyond the last group.
TEST(CoinLevelBuild, LaysTheGridsRowsAsGroupsOfBlocks) {
  const std::string grid3 = GridText({
      {"1", "1-2.7", "1!0", "1!1", "1!2", "1!3", "4-0", "6"},  // row 0 (left band)
      {},                                                      // row 1: empty, no group
      {"5", "2", "", "", "", "", "", "", "1"},                 // row 2: block 5 makes a row of small blocks
      {"7"},                                                   // row 3: segment 1
      {"", "", "", "", "", "", "1"},                           // row 4
      {"", "", "", "", "", "3"},                               // row 5: the middle
      {"", "", "", "", "", "", "", "1"},                       // row 6: right of the middle
  });
  CoinLevel c({"", "", grid3});
  ASSERT_TRUE(c.w.loaded);
  game::UIManager* board = c.Play(3);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->BuiltLevelKind, Kind::Coin);
  EXPECT_EQ(board->easyModeLevelIndex, 3);
  EXPECT_EQ(board->LibMinStartShowNum, 7 * 11 / 2);
  const float w = 16.0f / 11.0f;
  const float step = w * 1.2f;

  engine::GameObject* row0 = Group("Lib0");
  ASSERT_NE(row0, nullptr);
  EXPECT_EQ(row0->tag, "SmallLibs");
  EXPECT_NE(row0->GetComponent<game::LibContorl>(), nullptr);
  EXPECT_FLOAT_EQ(row0->transform()->position().z, 85);
  // 1 + 2 (height 2.7) + 1 + 1 + 1 + 1 + none (4-0) + 1 copies.
  ASSERT_EQ(row0->transform()->childCount(), 8);
  auto copy = [&](engine::GameObject* g, int i) { return g->transform()->GetChild(i)->gameObject(); };
  // Column c of a left-band row at w x 1.2 x c - 7; the stacked copies s apart, a held one lifted s/2.
  EXPECT_FLOAT_EQ(copy(row0, 0)->transform()->position().x, -7);
  EXPECT_FLOAT_EQ(copy(row0, 1)->transform()->position().x, step - 7);
  EXPECT_FLOAT_EQ(copy(row0, 1)->transform()->position().y, 0.5f);
  EXPECT_FLOAT_EQ(copy(row0, 2)->transform()->position().y, 1.5f);
  EXPECT_EQ(MaterialOf(copy(row0, 0)), "Materials/NewUseMaterial/Nomalcube");
  engine::GameObject* pushable = copy(row0, 3);
  EXPECT_EQ(pushable->tag, "CubeBarrier");
  ASSERT_NE(pushable->GetComponent<game::CubeBarrier>(), nullptr);
  EXPECT_EQ(pushable->GetComponent<game::CubeBarrier>()->HP, 2);
  EXPECT_EQ(MaterialOf(pushable), "Materials/NewUseMaterial/HaveHpCanMove");
  EXPECT_FALSE(pushable->GetComponent<engine::Rigidbody>()->isKinematic());  // its physics back after placing
  engine::GameObject* immovable = copy(row0, 4);
  EXPECT_EQ(immovable->tag, "Enemy");
  EXPECT_EQ(immovable->GetComponent<engine::Rigidbody>()->mass(), 99999);
  EXPECT_EQ(immovable->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(MaterialOf(immovable), board->RigibodyMaterial.path);
  engine::GameObject* hard = copy(row0, 5);
  EXPECT_EQ(hard->GetComponent<game::CubeBarrier>()->HP, 3);
  EXPECT_EQ(MaterialOf(hard), "Materials/NewUseMaterial/HaveHpNoMove");
  EXPECT_EQ(MaterialOf(copy(row0, 6)), "Materials/Road/Block");  // obstacle type 3 changes nothing
  EXPECT_EQ(copy(row0, 7)->tag, "BlowFly");                      // no obstacle kind on a coin block

  EXPECT_EQ(Group("Lib1"), nullptr);
  engine::GameObject* row2 = Group("Lib2");
  ASSERT_NE(row2, nullptr);
  EXPECT_FLOAT_EQ(row2->transform()->position().z, 2 * step + 85);
  EXPECT_EQ(row2->transform()->childCount(), 3);

  const auto big = Level::Named("1(Clone)");
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0]->tag, "BigLibs");
  const float length = board->getLibLength(big[0]);
  EXPECT_FLOAT_EQ(big[0]->transform()->position().z, 3 * step - w / 2 + length + 85);
  EXPECT_FLOAT_EQ(board->BigLibLength, 2 * length);
  engine::GameObject* row4 = Group("Lib4");
  ASSERT_NE(row4, nullptr);
  EXPECT_FLOAT_EQ(row4->transform()->position().z, 4 * step + 2 * length + 85);
  EXPECT_FLOAT_EQ(copy(row4, 0)->transform()->position().x, step * 6 - 7);
  // Row 5 is the middle band: x 0 (the barrier keeps its own x and y, turned about the road).
  engine::GameObject* row6 = Group("Lib6");
  ASSERT_NE(row6, nullptr);
  EXPECT_FLOAT_EQ(copy(row6, 0)->transform()->position().x, step * 2);

  ASSERT_EQ(board->LibsMinList.size(), 6u);  // rows 0, 2, 3 (the segment), 4, 5, 6
  const auto goals = Level::Goals();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_FLOAT_EQ(goals[0]->transform()->position().z, row6->transform()->position().z + 70);
  EXPECT_FLOAT_EQ(board->distances, goals[0]->transform()->position().z);
  // The board ring under it: one board at the start and seven in the ring.
  ASSERT_EQ(board->boards.size(), 7u);
  for (int i = 0; i < 7; ++i)
    EXPECT_FLOAT_EQ(board->boards[static_cast<size_t>(i)]->transform()->position().z, board->boardLength * (i + 1));
  EXPECT_EQ(Level::Named("Board(Clone)").size(), 8u);
  EXPECT_EQ(board->lastBoardIndex, 6);
  // A group passed asks the coin level, which has every group shown already.
  board->dynamicCreateLib();
  EXPECT_EQ(board->LibsMinList.size(), 6u);
}

// A grid of no rows, a grid outside the grammar, a grid number with no grid,
// a grid placing nothing: the coin level's road is generated instead.
TEST(CoinLevelBuild, AGridThatCannotBuildTheLevelGetsAGeneratedRoad) {
  CoinLevel c({"row,c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10\n", GridText({{"1", "2#1-1"}}), GridText({{}, {}})});
  ASSERT_TRUE(c.w.loaded);
  const char* logged[] = {"the level-editor grid 1 (LevelEditor/CoinLevel1) has no rows",
                          "the level-editor grid 2 (LevelEditor/CoinLevel2) has no rows",
                          "the level-editor grid 3 (LevelEditor/CoinLevel3) places no block",
                          "no level-editor grid 4 for level id 20004"};
  for (int grid : {1, 2, 3, 4}) {
    SCOPED_TRACE(grid);
    game::UIManager* board = c.Play(grid);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->BuiltLevelKind, Kind::Generated);
    EXPECT_EQ(Level::Logged(logged[grid - 1]), 1);
    EXPECT_EQ(Level::Logged("is generated instead"), 1);
    EXPECT_TRUE(board->boards.empty());  // no board ring under a generated road
    c.w.StreamAll();
    EXPECT_EQ(Level::Goals().size(), 1u);
  }
}

}  // namespace
