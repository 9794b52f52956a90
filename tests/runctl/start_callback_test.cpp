// The start callbacks that the pre-run overlays run: the start-play event and
// its payload, the run timer, the landscapes' resting places, the revive
// button of the extra modes, and one start per run however often the
// overlay calls back.
#include <gtest/gtest.h>

#include "game/core/services/UtilsCtrl.h"
#include "game/modes/SuperUIMsg.h"
#include "game/ui/UIGuideLevel.h"
#include "tests/runctl/runctl_fixture.h"

namespace {

using runctl_test::Launch;
using runctl_test::Selection;
using runctl_test::Stored;
using runctl_test::operator+;

// Level 5, character 4 and three stored failures are all different numbers, so a mix-up between
// the payload's fields would show.
TEST(StartCallback, ANormalStartSendsOneStartPlayEventWithItsPayload) {
  Launch run(Selection(4) + Stored{{"LevelNum_Key", 5}, {"LEVELLOSEPASS", 3}});
  ASSERT_TRUE(run.ok);
  // Nothing may be sent by the launch or the menu; the event belongs to the start.
  ASSERT_TRUE(run.Events("gt_start_play").empty());
  ASSERT_TRUE(run.TapStart());
  run.Frames(1);

  const auto events = run.Events("gt_start_play");
  ASSERT_EQ(events.size(), 1u);
  // The first argument is the event's name and the second its JSON text, compared as a whole, so
  // key order and the quoting of numbers count too. The mode's text means "normal mode".
  EXPECT_EQ(events[0].args[1], R"({"lev":"5","ectype_type":"普通模式","ectype_id":"5","skin_id":"4"})");
  EXPECT_TRUE(run.board()->isGameStart);
  EXPECT_EQ(run.board()->CurrentLvLoseTime, run.data().LevelLosePass);
  EXPECT_TRUE(game::UtilsCtrl::Instance->isRecord);
  EXPECT_FALSE(run.Active("mound"));
  EXPECT_FALSE(run.gm()->FirstBoad->GetComponent<engine::Renderer>()->enabled());
}

TEST(StartCallback, RunsOncePerRunHoweverOftenTheOverlayCallsBack) {
  Launch run(Selection(1) + Stored{{"LevelNum_Key", 2}});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(run.TapStart());
  run.Frames(1);
  game::UtilsCtrl* utils = game::UtilsCtrl::Instance;
  // Taken after the first start, as the value that later calls must not move.
  const auto startedAt = utils->GameStartTime;
  game::UIGuideLevel* guide = run.gm()->gameObject()->GetComponent<game::UIGuideLevel>();
  ASSERT_TRUE(guide->startCallBack);
  // Lets time pass, so that a restarted timer would differ from the stored start time.
  run.Seconds(1.5f);
  guide->startCallBack();  // a tip's next button calls back again below level 6
  guide->startCallBack();
  run.Frames(2);
  EXPECT_EQ(run.Events("gt_start_play").size(), 1u);
  EXPECT_EQ(utils->GameStartTime, startedAt) << "the run timer is not restarted";
}

TEST(StartCallback, TheSuperStartWiresTheReviveButtonOnceByTheHearts) {
  // Zero hearts must offer the video on the revive button, and one or more must offer the heart.
  for (int hearts : {0, 2}) {
    Launch run(Selection(1) + Stored{{"TrialCount", hearts}, {"LevelNum_Key", 4}});
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.data().LifeAmount, hearts);
    game::UIManager* board = run.board();
    // Listeners are counted relative to this, because the button may already have some from the
    // scene's setup.
    const size_t before = board->BtnResurgence->onClick.listenerCount();
    run.data().CurrentMode = 2;
    // The controller takes over the stored mode during a frame, so one has to pass before
    // GameStart.
    run.Frames(1);
    run.gm()->GameStart();
    game::UIGuideLevel* guide = run.gm()->gameObject()->GetComponent<game::UIGuideLevel>();
    // Run by hand in place of the overlay, which no tap closes in this case.
    guide->startCallBack();
    run.Frames(1);

    // A second listener would make one press revive twice, so exactly one may be added.
    EXPECT_EQ(board->BtnResurgence->onClick.listenerCount(), before + 1) << hearts << " hearts";
    EXPECT_EQ(board->LittleHeart->activeSelf(), hearts >= 1);
    EXPECT_EQ(board->LookTvUI->activeSelf(), hearts == 0);
    const auto events = run.Events("gt_start_play");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].args[1].find("超级模式"), std::string::npos);
    EXPECT_TRUE(run.gm()->SuperManager->GetComponent<game::SuperUIMsg>()->isStartSuperGame);
    EXPECT_EQ(run.data().CurrentMode, 2);
    EXPECT_EQ(run.data().GameState, game::GameStatus::GAMING);
  }
}

TEST(StartCallback, TheDarkStartWaitsForItsGuideAndThenStartsOnce) {
  Launch run(Selection(1) + Stored{{"TrialCount", 1}});
  ASSERT_TRUE(run.ok);
  run.data().CurrentMode = 1;
  run.Frames(1);
  ASSERT_EQ(run.gm()->LevelType(), game::LevelType::Endless);
  game::UIManager* board = run.board();
  const size_t before = board->BtnResurgence->onClick.listenerCount();
  // With the guide still open, the callback must return without wiring anything or marking the run
  // as started.
  board->isGuideOver = false;
  run.gm()->EndlessStartCallBack();
  EXPECT_FALSE(board->isInputStartGame) << "the guide is not over";
  EXPECT_EQ(board->BtnResurgence->onClick.listenerCount(), before);
  board->isGuideOver = true;
  // The first call starts the run and the second must do nothing, hence one added listener in
  // total.
  run.gm()->EndlessStartCallBack();
  run.gm()->EndlessStartCallBack();
  EXPECT_TRUE(board->isInputStartGame);
  EXPECT_EQ(board->BtnResurgence->onClick.listenerCount(), before + 1);
  EXPECT_TRUE(board->LittleHeart->activeSelf());
}

}  // namespace
