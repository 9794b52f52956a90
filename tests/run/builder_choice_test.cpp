// Which builder a passed segment of a normal level asks: by the variant, the
// level number, the deaths, the current and next stage rows and the give-up
// road.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"
#include "game/run/LibContorl.h"
#include "tests/run/road_fixture.h"

namespace {

using game::NormalBuilder;
using road_test::Road;

constexpr NormalBuilder H = NormalBuilder::HandMade;
constexpr NormalBuilder G = NormalBuilder::Generated;
constexpr NormalBuilder R = NormalBuilder::Reward;

// One row of the table below. StageList reads only level and the two stage types; the test itself
// copies the variant, the deaths and the give-up flag into the game state.
struct Case {
  const char* what;
  int variant, level, died, diedHere;
  int stageType, nextStageType;  // -1: no such row (the stage list ends before it)
  bool giveUpRoad;
  NormalBuilder expected;
};

// A stage list of normal rows in which the current and the next row have the
// case's stage types; it ends after the current row when the next is -1.
void StageList(const Case& c) {
  auto data = std::make_shared<game::StageData>();
  // With no next row the list ends at the current level, so level 50 gets 50 rows. Otherwise 150
  // rows leave room for a next row at the highest level used here, 141.
  const int rows = c.nextStageType < 0 ? c.level : 150;
  data->StageList.resize(static_cast<size_t>(rows));
  for (auto& row : data->StageList) row.stage_type = 1;
  // Levels count from 1 and rows from 0: level 23 is row 22, and its next row is row 23.
  data->StageList[static_cast<size_t>(c.level - 1)].stage_type = c.stageType;
  if (c.nextStageType >= 0) data->StageList[static_cast<size_t>(c.level)].stage_type = c.nextStageType;
  game::InitData::stageData = data;
}

TEST(BuilderChoice, ByVariantLevelDeathsStageRowsAndGiveUpRoad) {
  // The rows come in near pairs that differ in what decides. Under variant 0, level 76 is
  // generated but 80 is hand-made as a multiple of 5. Next stage type 3 gives a generated segment
  // at 23 but not at 25. Stage type 4 outranks the level limit: 140 under variant 1 asks the
  // reward builder, while three deaths, or two at this level, turn such a level to generated
  // segments.
  const Case cases[] = {
      {"variant 0: hand-made below 76", 0, 75, 0, 0, 1, 1, false, H},
      {"variant 0: generated from 76", 0, 76, 0, 0, 1, 1, false, G},
      {"variant 0: a multiple of 5 past the limit is hand-made", 0, 80, 0, 0, 1, 1, false, H},
      {"variant 1: hand-made below 134", 1, 133, 0, 0, 1, 1, false, H},
      {"variant 1: generated from 134", 1, 134, 0, 0, 1, 1, false, G},
      {"variant 1: 135 is a multiple of 5", 1, 135, 0, 0, 1, 1, false, H},
      {"variant 2 has the limit 134", 2, 76, 0, 0, 1, 1, false, H},
      {"variant -1 has the limit 134", -1, 133, 0, 0, 1, 1, false, H},
      {"deaths at their bounds still hand-made", 0, 21, 2, 1, 1, 1, false, H},
      {"three deaths since the last finished level", 0, 21, 3, 0, 1, 1, false, G},
      {"two deaths at this level", 0, 21, 0, 2, 1, 1, false, G},
      {"next row of stage_type 3", 0, 23, 0, 0, 1, 3, false, G},
      {"next row of stage_type 3 on a multiple of 5", 0, 25, 0, 0, 1, 3, false, H},
      {"a give-up road at 10 keeps its generated segments", 0, 10, 3, 0, 1, 1, true, G},
      {"deaths at 10 without the give-up road", 0, 10, 3, 0, 1, 1, false, H},
      {"boss or reward level with few deaths", 0, 30, 2, 1, 4, 1, false, R},
      {"boss level after three deaths", 0, 30, 3, 0, 4, 1, false, G},
      {"boss level after two deaths here", 0, 30, 0, 2, 4, 1, false, G},
      {"boss level past the limit with few deaths", 1, 140, 0, 0, 4, 1, false, R},
      {"the last level: no next row counts as stage_type 0", 0, 50, 0, 0, 1, -1, false, H},
      {"the last level past the limit", 0, 77, 0, 0, 1, -1, false, G},
  };
  // One road serves all the cases, so the loop must set every input each time. One left out would
  // keep the value of the previous case.
  Road road;
  ASSERT_TRUE(road.loaded);
  game::DataCtrl& data = game::DataCtrl::Instance();
  for (const Case& c : cases) {
    StageList(c);
    data.EndlessListVersion = static_cast<game::GameLoadEndlessListVersion>(c.variant);
    data.PLayerDiedCount = c.died;
    data.CurrentLVPLayerDiedCount = c.diedHere;
    road.board()->LevelNum = c.level;
    road.board()->isRanWanZun = c.giveUpRoad;
    EXPECT_EQ(game::LibContorl::ChooseNormalBuilder(), c.expected) << c.what;
  }
}

TEST(BuilderChoice, AnUnknownVariantStreamsAsTheDefaultOneWithOneWarning) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::DataCtrl& data = game::DataCtrl::Instance();
  data.EndlessListVersion = static_cast<game::GameLoadEndlessListVersion>(7);
  // The list made for level 100 also serves level 141 below, since its 150 rows all have stage
  // type 1.
  StageList({"", 7, 100, 0, 0, 1, 1, false, H});
  road.board()->LevelNum = 100;
  // Capture must be on before the first choice, because the single warning may come from that
  // call.
  engine::log::StartCapture();
  EXPECT_EQ(game::LibContorl::ChooseNormalBuilder(), H);  // below 134, as for -1
  // 141 is past the limit of 134 and not a multiple of 5, so the generated builder is expected. It
  // is also the second choice with variant 7, which must not warn again.
  road.board()->LevelNum = 141;
  EXPECT_EQ(game::LibContorl::ChooseNormalBuilder(), G);
  int warnings = 0;
  for (const auto& line : engine::log::CapturedLines())
    if (line.text.find("EndlessListVersion 7 is not one of -1, 0, 1, 2") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

// On the real scene the pass reaches the chosen builder.
TEST(BuilderChoice, APassedSegmentAsksTheChosenBuilder) {
  struct Run {
    int stageType, died;
    const char* builder;
  };
  for (const Run& run : {Run{1, 0, "UIManager.dynamicCreateLib"}, Run{4, 0, "RewardManager.dynamicCreateLib"},
                         Run{4, 3, "UIManager.dynamicRandomCreateLib"}}) {
    Road road;
    ASSERT_TRUE(road.loaded);
    // Level 1 puts the run's stage type into row 0. The zero deaths given here are not read by
    // StageList; the next line sets the real count.
    StageList({"", 0, 1, 0, 0, run.stageType, 1, false, H});
    game::DataCtrl::Instance().PLayerDiedCount = run.died;
    // The segment stands at 10. One frame sees the player before it at 0, the next sees the player
    // beyond it at 100, which makes the pass.
    road.Place(20, 10);
    road.PlayerAt(0);
    road.Frames(1);
    road.PlayerAt(100);
    road.Frames(1);
    EXPECT_EQ(Road::Requests(run.builder), 1) << run.builder;
    // Together with the count above this shows that the one request went to the chosen builder and
    // to no other.
    EXPECT_EQ(Road::Requests(), 1) << run.builder;
  }
}

}  // namespace
