// Every level of our four stage lists, built on the real game scene as a run
// builds it and streamed to its end: each gets a road from its own builder,
// one goal, and a road surface without holes from the start to the goal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game/run/InitData.h"
#include "tests/levels/level_fixture.h"

namespace {

using levels_test::Level;
using Kind = game::UIManager::LevelKind;

// The road-piece rule leaves 3 uncovered after a moving road's own surface
// (its piece starts 3 before the segment's measured end); nothing else may.
constexpr float kLargestRuleGap = 3.0f + 1e-3f;

struct StageListCase {
  const char* name;
  int version;
};

class EveryLevel : public testing::TestWithParam<StageListCase> {};

TEST_P(EveryLevel, BuildsItsRoadWithOneGoalAndNoHoles) {
  Level w({.level = 1, .stageListVersion = GetParam().version});
  ASSERT_TRUE(w.loaded);
  ASSERT_TRUE(game::InitData::stageData);
  const int levels = static_cast<int>(game::InitData::stageData->StageList.size());
  ASSERT_GT(levels, 100);
  double slowest = 0;
  int slowestLevel = 0;
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_TRUE(w.Reload(n));
    game::UIManager* board = w.board();
    ASSERT_NE(board, nullptr);
    const auto start = std::chrono::steady_clock::now();
    board->InitLib();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > slowest) slowest = ms, slowestLevel = n;
    const game::StageModle* row = game::InitData::StageRow(n);
    const Kind kind = board->BuiltLevelKind;
    if (row->stage_type == 2) {
      EXPECT_EQ(kind, Kind::Coin);
      // The ring of boards lies under the blocks; it moves on as the player goes.
      ASSERT_EQ(Level::Goals().size(), 1u);
      EXPECT_LE(Level::WidestGap(0, board->boardLength * (board->StartInitBoardNums + 1)), 1e-3f);
      continue;
    }
    // The level's own builder (variant -1: hand-made up to level 133), never a fallback.
    const game::StageModle* next = game::InitData::StageRow(n + 1);
    Kind expected = Kind::Generated;
    if (row->stage_type == 4) expected = Kind::Reward;
    else if (n <= 133 && (next ? next->stage_type : 0) != 3) expected = Kind::HandMade;
    else if (n % 5 == 0) expected = Kind::Prepared;
    EXPECT_EQ(kind, expected);
    w.StreamAll();
    const auto goals = Level::Goals();
    ASSERT_EQ(goals.size(), 1u) << "kind " << static_cast<int>(kind);
    const float goalZ = goals[0]->transform()->position().z;
    EXPECT_GT(goalZ, 100);
    EXPECT_LE(Level::WidestGap(0, goalZ), kLargestRuleGap) << "kind " << static_cast<int>(kind);
  }
  std::printf("[ %s ] slowest build: level %d, %.2f ms\n", GetParam().name, slowestLevel, slowest);
  RecordProperty("slowest_build_ms", std::to_string(slowest));
  EXPECT_EQ(Level::Logged("is generated instead"), 0);
}

INSTANTIATE_TEST_SUITE_P(StageLists, EveryLevel,
                         testing::Values(StageListCase{"root", -1}, StageListCase{"version1", 0},
                                         StageListCase{"version2", 1}, StageListCase{"version3", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
