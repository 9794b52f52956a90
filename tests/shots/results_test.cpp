// The results screen: the count-up after a win, the per-frame grade, streak
// texts and remaining-distance line, and the best score (shown live, stored
// only once the run is won).
#include <gtest/gtest.h>

#include <string>

#include "engine/animator.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "tests/shots/shots_fixture.h"

namespace {

using shots_test::WinRun;

// The checks follow one running clock after GameWin: 0.25 s, 0.55 s, 1.05 s, 1.55 s and 2.30 s.
// Lengthening one wait moves every later check, including those that expect something not to be
// shown yet.
TEST(Results, TheCountUpFillsTheLinesThenTheLevelScoreThenTheStreakTotalThenTheButton) {
  WinRun run(3, {{"ContinuousPassLV", 1}, {"PassLVrecord", 300}});
  ASSERT_TRUE(run.started);
  game::UIManager* board = run.board();
  board->DropEnemyCount = 40;
  board->UseSkillDropEnemyCount = 6;
  board->DropCubeNum = 9;
  run.player()->CurrentLvScore = 250;
  game::CommonEndManager* end = run.results();
  end->AllBtn[0]->SetActive(false);  // the settlement's claim, on show from the start: see it come back
  run.player()->GameWin();  // the streak becomes 2: 250 x 1.44 = 360
  run.Seconds(0.25f);
  const int halfway = std::stoi(run.Text(end->BlowUpCubeText));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 40) << "counted over half a second";
  run.Seconds(0.3f);
  EXPECT_EQ(run.Text(end->BlowUpCubeText), "40");
  EXPECT_EQ(run.Text(end->UseSkillText), "6");
  EXPECT_EQ(run.Text(end->GetMoneyText), "9");
  // The box line is read from the stage's table row, so a change of that row does not break the
  // test.
  EXPECT_EQ(run.Text(end->BoxAddText), "+" + std::to_string(game::InitData::StageRow(3)->score_box));
  EXPECT_TRUE(end->LXPasslv->activeSelf());
  EXPECT_TRUE(end->NowLvScore->activeSelf());
  // The streak total's group must stay hidden until the level score has been counted, which the
  // next step checks.
  EXPECT_FALSE(end->LjScoreUI->activeSelf());
  run.Seconds(0.5f);
  EXPECT_EQ(run.Text(end->CurrentLVText), "360");
  EXPECT_TRUE(end->LjScoreUI->activeSelf());
  EXPECT_TRUE(end->ShowEvaluate->GetComponent<engine::Animator>()->enabled()) << "the grade's animation";
  EXPECT_FALSE(end->AllBtn[0]->activeSelf());
  run.Seconds(0.5f);
  EXPECT_EQ(run.Text(end->BuDuanLVText), "660") << "the stored 300 and this level's 360";
  EXPECT_FALSE(end->AllBtn[0]->activeSelf()) << "0.7 s after the last count";
  run.Seconds(0.75f);
  EXPECT_TRUE(end->AllBtn[0]->activeSelf());
  // The stored streak of 1 has become 2 with this win, and the multiplier is 1.2 x 1.2 = 1.44.
  EXPECT_EQ(run.Text(end->ContinuousLVText), "2关");
  EXPECT_EQ(run.Text(end->ScorePower), "×1.44");
  EXPECT_EQ(run.Text(board->PassLVrecord), "得分：660");
}

// The cases sit on both sides of the band edges: 799 is still grade 0 and 800 is already 1, 5999
// is 4 and 6000 is 5. A band therefore includes its lower edge.
TEST(Results, TheGradeFollowsTheStoredStreakScore) {
  struct Case {
    int score, grade;
  } cases[] = {{0, 0}, {799, 0}, {800, 1}, {1499, 1}, {2500, 3}, {5999, 4}, {6000, 5}, {999999998, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(game::CommonEndManager::GradeOf(c.score), c.grade);
  }
  EXPECT_EQ(game::CommonEndManager::GradeOf(999999999), -1) << "above the last band the sprite stays";
  // The same rule seen on the screen: a stored 6000 gives grade 5, which is the index into
  // AllPingJia.
  WinRun run(3, {{"PassLVrecord", 6000}});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.results()->Evaluate->sprite, run.results()->AllPingJia[5]);
}

// The multiplier is 1.2 to the power of the streak, always with two decimals: a streak of 0 gives
// 1.00 and a streak of 2 gives 1.44.
TEST(Results, TheStreakTextsShowTheStoredStreakAndItsMultiplier) {
  for (int streak : {0, 2}) {
    SCOPED_TRACE(streak);
    WinRun run(3, {{"ContinuousPassLV", streak}});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.Text(run.results()->ContinuousLVText), std::to_string(streak) + "关");
    EXPECT_EQ(run.Text(run.results()->ScorePower), streak == 0 ? "×1.00" : "×1.44");
  }
}

TEST(Results, TheRemainingDistanceLineShowsOnceMoreThanHalfOfTheTrackIsBehind) {
  WinRun run(3);
  ASSERT_TRUE(run.started);
  game::UIManager* board = run.board();
  game::CommonEndManager* end = run.results();
  // The fractions below are taken of this length, so a track of length 0 would make them
  // meaningless.
  ASSERT_GT(board->distances, 0);
  // The rig put where that fraction of the track is still to go (the run
  // display measures it to the goal), held there, and nothing ends the run.
  board->CanPLay = false;
  board->isFireBullet = true;
  run.player()->state = game::CarState::Invincible;
  const float goal = run.goal()->transform()->position().z;
  auto placeAt = [&](float fractionToGo) {
    // Measured back from the goal: 0.4 puts the rig 40 % of the track before it. The frame that
    // follows lets the run display take in the new position.
    run.rig()->transform()->SetPosition({0, 0, goal - fractionToGo * board->distances});
    run.Frames(1);
  };
  placeAt(0.6f);
  EXPECT_FALSE(end->CurrentPercent->gameObject()->activeSelf()) << "60 % to go";
  placeAt(0.4f);
  end->showEndAnimator();
  run.Seconds(3.1f);
  // The distance has settled after 3.1 s at the fraction still to go, and the line shows it as a
  // whole percentage, 0.4 as 40.
  EXPECT_FLOAT_EQ(end->Distance, 0.4f);
  EXPECT_TRUE(end->CurrentPercent->gameObject()->activeSelf());
  const std::string shown = run.Text(end->CurrentPercent);
  EXPECT_EQ(shown, "还差40%就到终点！");
  EXPECT_TRUE(end->JinDuTiao->activeSelf()) << "the progress group in normal mode";
}

TEST(Results, OutsideTheNormalModeTheProgressGroupIsHiddenAndNoDistanceLineIsWritten) {
  WinRun run(3);
  ASSERT_TRUE(run.started);
  run.data().CurrentMode = 1;
  // A marker text: if the line were written in this mode, even with an empty string, the marker
  // would be gone.
  run.results()->CurrentPercent->text = "untouched";
  run.Frames(2);
  EXPECT_FALSE(run.results()->JinDuTiao->activeSelf());
  EXPECT_EQ(run.Text(run.results()->CurrentPercent), "untouched");
}

TEST(Results, TheBestIsShownLiveButStoredOnlyWhenTheWinBeatsIt) {
  WinRun run(3, {{"SumPassLVrecord", 100}});
  ASSERT_TRUE(run.started);
  game::CommonEndManager* end = run.results();
  // A level score beyond the best during a run that may still be lost.
  run.player()->CurrentLvScore = 500;
  // The store's save count is noted before the frames, so a save made in any of the 30 shows up
  // even if the stored value stays the same.
  const size_t saves = engine::Prefs::Store().saves();
  run.Frames(30);
  EXPECT_TRUE(end->NewScore->activeSelf()) << "the new best is shown live";
  EXPECT_EQ(run.game->PrefInt("SumPassLVrecord"), 100) << "but not stored";
  EXPECT_EQ(engine::Prefs::Store().saves(), saves) << "and nothing is flushed frame after frame";
  // The win stores it, once.
  run.player()->GameWin();
  run.Frames(30);
  EXPECT_EQ(run.game->PrefInt("SumPassLVrecord"), 600) << "the won level's streak total: 500 x 1.2";
  EXPECT_EQ(run.data().SumPassLVrecord, 600);
  // Noted again once the win has been stored, to show that the frames after it do not save again.
  const size_t after = engine::Prefs::Store().saves();
  run.Frames(30);
  EXPECT_EQ(engine::Prefs::Store().saves(), after);
}

TEST(Results, TheRevivePanelsSliderCountsTheDistanceStillToGo) {
  WinRun run(3);
  ASSERT_TRUE(run.started);
  game::UIManager* board = run.board();
  board->CanPLay = false;
  board->isFireBullet = true;
  run.player()->state = game::CarState::Invincible;
  const float goal = run.goal()->transform()->position().z;
  // A quarter of the track is left, so the slider, which shows the part already covered, must end
  // at 1 - 0.25 = 0.75.
  run.rig()->transform()->SetPosition({0, 0, goal - 0.25f * board->distances});
  run.Frames(1);
  ASSERT_NEAR(board->CurrentDistances, 0.25f * board->distances, 1e-2f);
  run.player()->PLayerDied();  // the slider starts from the whole track
  EXPECT_FLOAT_EQ(run.results()->QianJinDistance, board->distances);
  // The panel must be open after 1.1 s, and the count from the whole track down to the real
  // distance must be over 1.1 s later.
  run.Seconds(1.1f);
  EXPECT_TRUE(run.Active("Canvas/UIManager/gameover"));
  run.Seconds(1.1f);
  EXPECT_NEAR(run.results()->QianJinDistance, board->CurrentDistances, 1e-3f);
  EXPECT_NEAR(run.results()->LevelSlider->value(), 0.75f, 1e-3f);
}

// No stored values are passed, so the total reads 0 and the mark is on after the first frame,
// before any win.
TEST(Results, AFreshInstallMarksANewBest) {
  WinRun run(1);
  ASSERT_TRUE(run.started);
  run.Frames(1);
  EXPECT_TRUE(run.results()->NewScore->activeSelf());
  EXPECT_EQ(run.Text(run.results()->SumLVText), "0");
}

}  // namespace
