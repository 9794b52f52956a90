// Failure and give-up on the real game scene: the stored statistics of a
// normal give-up by level and stage kind, the final result, the dark and
// super results, the skip-level offer; and the run display's progress bar.
#include <gtest/gtest.h>

#include <string>

#include "game/run/InitData.h"
#include "tests/runscreens/screens_fixture.h"

namespace {

using screens_test::ScreenRun;
using screens_test::Video;

// The first level (counted from 1) whose stage row has `type`, from `from` on.
int LevelOfType(int type, int from = 1) {
  // Starts at index from - 1, since levels count from 1: from 5 begins at index 4. The result is
  // again a level number, or 0 if no such row follows.
  const auto& rows = game::InitData::stageData->StageList;
  for (size_t i = static_cast<size_t>(from - 1); i < rows.size(); ++i)
    if (rows[i].type == type) return static_cast<int>(i) + 1;
  return 0;
}

TEST(GiveUp, StoresTheFailureByLevelAndStage) {
  const struct {
    const char* name;
    int type, from;  // the level: the first of this stage type from this level on
  } cases[] = {{"level 2", 1, 2}, {"from level 5: the gold box steps", 1, 5},
               {"from level 6: the deaths count", 1, 7}, {"a coin stage moves on", 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int level = 0;
    {
      // Loads the stage table for the lookup and is gone before the run under test starts.
      ScreenRun probe(1);
      ASSERT_TRUE(probe.ok);
      level = LevelOfType(c.type, c.from);
    }
    ASSERT_GT(level, 0);
    // Worked out from the level found, not from the case's name: the gold box steps from level 5,
    // deaths count from level 6, and a type 2 stage moves on whatever its number.
    const bool goldStep = level > 4, deaths = level > 5, movesOn = c.type == 2;
    // Both streak values start at 4 and the failures at 2, so a reset, a copy and an increment can
    // each be told from an untouched value.
    ScreenRun r(level, {{"TrialCount", 0}, {"HypocrisyBoxNum", 0}, {"PassLVrecord", 4}, {"ContinuousPassLV", 4},
                  {"LEVELLOSEPASS", 2}});
    ASSERT_TRUE(r.Start());
    r.Die();
    // Just over the five seconds of the countdown; with no tap, its end gives the run up.
    r.Seconds(5.1f);
    EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 3);
    EXPECT_EQ(r.Pref("HypocrisyBoxNum"), goldStep ? 1 : 0);
    EXPECT_EQ(r.Pref("PassLVrecord"), 0);
    EXPECT_EQ(r.Pref("ContinuousPassLV"), 0);
    EXPECT_EQ(r.Pref("SumPassLVrecord"), 4) << "the streak kept as the best";
    EXPECT_EQ(r.Pref("PLayerDiedCount"), deaths ? 1 : 0);
    // A failed coin stage is not played again: the stored level goes up by one, while the other
    // kinds keep theirs.
    EXPECT_EQ(r.Pref("LevelNum_Key"), movesOn ? level + 1 : level);
    EXPECT_EQ(r.Pref("ContinuousFailedTimes"), 1);
  }
}

TEST(GiveUp, TheGoldBoxSequenceWrapsAtItsLastRow) {
  ScreenRun probe(1);
  ASSERT_TRUE(probe.ok);
  const int rows = static_cast<int>(game::InitData::HypocrisyBoxData->HypocrisyBoxList.size());
  // With a single row every step would land on 0, and the wrap could not be told from a normal
  // step.
  ASSERT_GT(rows, 1);
  // Sets the last valid index. The next step would be one past the end, so it becomes 0, and the
  // one after that gives 1.
  probe.data().HypocrisyBoxNum = rows - 1;
  game::UIManager::StepGoldBoxSequence();
  EXPECT_EQ(probe.Pref("HypocrisyBoxNum"), 0);
  game::UIManager::StepGoldBoxSequence();
  EXPECT_EQ(probe.Pref("HypocrisyBoxNum"), 1);
}

TEST(FinalResult, ANormalRunWithNoReviveLeftCountsThePlayAndReloads) {
  ScreenRun r(2, {{"TrialCount", 0}});
  ASSERT_TRUE(r.Start());
  // The run's revive counts as used, so the death leads straight to the final result without an
  // offer.
  r.board()->ResurgenceCount = 1;
  // A Ref turns false when its object is destroyed, which makes the reload visible; a raw pointer
  // would dangle.
  const engine::Ref<game::UIManager> board(r.board());
  r.Die();
  EXPECT_FALSE(r.Active("Canvas/UIManager/gameover"));
  r.Seconds(1.05f);
  EXPECT_FALSE(board) << "reloaded a second after the death";
  // The play and the failed level are counted, but the give-up's own records, LEVELLOSEPASS and
  // the end event, stay untouched.
  EXPECT_EQ(r.Pref("playTimes"), 1);
  EXPECT_EQ(r.Pref("LevelFailedTimes"), 1);
  EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 0) << "no give-up recorded";
  EXPECT_TRUE(r.Events("gt_end_play").empty());
}

TEST(GiveUp, TheDarkAndSuperResultsOpenAndLeaveTheNormalLevelsFailuresAlone) {
  for (const auto mode : {game::LevelType::Endless, game::LevelType::SuperLevel}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ScreenRun r(2, {{"TrialCount", 0}, {"LEVELLOSEPASS", 2}});
    ASSERT_TRUE(r.Start());
    const engine::Ref<game::UIManager> board(r.board());
    // The run starts as a normal one and only the board's mode is switched, so the death and its
    // result are what differ here.
    board->leveltype = mode;
    if (mode == game::LevelType::SuperLevel) r.gm()->SuperManager->SetActive(true);  // as a super run has it
    r.Die();
    r.Seconds(5.1f);
    ASSERT_TRUE(board) << "the result panel, no reload";
    // Still the stored 2: these modes' failures must not bring the normal level's skip offer
    // nearer.
    EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 2);
    EXPECT_FALSE(r.Active("Canvas/UIManager/gameover"));
    const bool dark = mode == game::LevelType::Endless;
    // Exactly one of the two result panels opens, chosen by the mode.
    EXPECT_EQ(r.Active("Canvas/UIManager/EndLessGameOverUI"), dark);
    EXPECT_EQ(r.Active("Canvas/UIManager/GameOver5"), !dark);
    // The mode's text in the event is "dark mode" or "super mode".
    EXPECT_EQ(r.Params("gt_revive", "ectype_type"), std::vector<std::string>{dark ? "黑夜模式" : "超级模式"});
    if (!dark) {
      EXPECT_EQ(r.Text("Canvas/UIManager/GameOver5/GameOverMoneyText"), "+5") << "signed after a give-up";
      EXPECT_EQ(r.Events("crazyStart").size(), 1u);
    }
    ASSERT_TRUE(r.Tap(dark ? "Canvas/UIManager/EndLessGameOverUI/BtnAgainGame"
                           : "Canvas/UIManager/GameOver5/BtnAgainGame"));
    // The tap only asks for the reload; a frame has to pass before the old board is gone.
    r.Frames(1);
    EXPECT_FALSE(board) << "the result's button reloads the game scene";
  }
}

TEST(SkipLevel, TheVideoMovesOnAndTheDeclineFails) {
  for (const bool watch : {true, false}) {
    SCOPED_TRACE(watch);
    ScreenRun r(3, {{"TrialCount", 0}, {"LEVELLOSEPASS", 2}, {"FIRST_LEVELLOSEPASS", 2}}, Video("reward"));
    ASSERT_TRUE(r.Start());
    // Opens the offer directly instead of failing the level often enough to earn it.
    r.board()->GameOverLosePassBG->SetActive(true);
    const engine::Ref<game::UIManager> board(r.board());
    ASSERT_TRUE(r.Tap(watch ? "Canvas/UIManager/GameOverLosePassBG/BtnLookMVPassLevel"
                            : "Canvas/UIManager/GameOverLosePassBG/BtnNoLookMVPassLevel"));
    r.Seconds(1);
    if (watch) {
      // The skip offer asks for ad "102", while the revive offer asks for "101".
      EXPECT_EQ(r.game->SdkCalls("ShowRewardAd")[0].args, std::vector<std::string>{"102"});
      EXPECT_EQ(r.Pref("LevelNum_Key"), 4);
      // A skipped level starts the next one with a clean count: both failure counters go back to 0
      // and the level moves from 3 to 4.
      EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 0);
      EXPECT_EQ(r.Pref("FIRST_LEVELLOSEPASS"), 0);
      EXPECT_EQ(r.Pref("videoAdsAmount"), 1);
      EXPECT_TRUE(r.Active("Canvas/UIManager/GameSuccess"));
      EXPECT_FALSE(r.Active("Canvas/UIManager/GameOverLosePassBG"));
    } else {
      // Declining is an ordinary failure: the scene reloads, the level stays at 3 and the failure
      // is counted.
      EXPECT_FALSE(board);
      EXPECT_EQ(r.Pref("LevelNum_Key"), 3);
      EXPECT_EQ(r.Pref("LevelFailedTimes"), 1);
    }
  }
}

TEST(RunDisplay, TheProgressBarWithoutARoadLengthShowsNothingAndALevelOutsideTheListIsClamped) {
  ScreenRun r(2);
  ASSERT_TRUE(r.ok);
  game::UIManager* b = r.board();
  // A road length of 0 would mean a division by zero, so the fill is defined as 0.
  b->distances = 0;
  EXPECT_EQ(b->ProgressFill(50), 0);
  b->distances = 200;
  // The argument is the distance still to go: 1 - 50 / 200 = 0.75. With 500 to go the formula
  // gives -1.5, which is held at 0.
  EXPECT_FLOAT_EQ(b->ProgressFill(50), 0.75f);
  EXPECT_FLOAT_EQ(b->ProgressFill(500), 0) << "never below empty";
  const auto& rows = game::InitData::stageData->StageList;
  // Past the end gives the last row and below 1 gives the first, so the display has a row to read
  // for any stored number.
  b->LevelNum = static_cast<int>(rows.size()) + 40;
  EXPECT_EQ(b->LevelRow(), &rows.back());
  b->LevelNum = -3;
  EXPECT_EQ(b->LevelRow(), &rows.front());
}

TEST(RunDisplay, TheBarFollowsThePlayerToTheGoal) {
  ScreenRun r(2);
  ASSERT_TRUE(r.Start(/*clearRoad=*/false));
  game::UIManager* b = r.board();
  // Guards the division below and makes sure that the scene has set a road length.
  ASSERT_GT(b->distances, 0);
  b->isCalculateDic = true;
  r.Seconds(1);
  // With a Destination the board's own remaining distance counts; without one it is the road
  // length less the player's z. On a road of 200 with the player at 50, 150 are left and the bar
  // stands at 0.25.
  const float left = b->Destination ? b->CurrentDistances : b->distances - b->CarPos->transform()->position().z;
  EXPECT_GT(b->progress_bar->fillAmount(), 0);
  // The tolerance covers the rounding of the float division.
  EXPECT_NEAR(b->progress_bar->fillAmount(), 1 - left / b->distances, 1e-3f);
}

}  // namespace
