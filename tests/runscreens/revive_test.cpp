// The revive offer on the real game scene: the countdown and its give-up,
// the heart revive and its three steps, every ending of the revive video,
// and a revive that comes too late.
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "game/core/services/Test.h"
#include "game/run/GameManager.h"
#include "tests/runscreens/screens_fixture.h"

namespace {

using game::CarState;
using screens_test::ScreenRun;
using screens_test::Video;

constexpr const char* kRevive = "Canvas/UIManager/gameover/BtnResurgence";
constexpr const char* kPanel = "Canvas/UIManager/gameover";
constexpr const char* kRig = "PLayerNow(Clone)";

// Follows one countdown from death to reload. The waits end a little past each whole second, so
// that the frame which changes the number has surely run.
TEST(Countdown, CountsDownFromTheDeathShowsNoThanksAtThreeAndGivesUpOnceAtZero) {
  ScreenRun r(2, {{"TrialCount", 0}});
  ASSERT_TRUE(r.Start());
  r.Die();
  game::UIManager* b = r.board();
  ASSERT_TRUE(b->isReadSeconds) << "the countdown starts in the frame of the death";
  EXPECT_FALSE(r.Active(kPanel)) << "the panel comes a second later";
  r.Seconds(1.02f);
  EXPECT_TRUE(r.Active(kPanel));
  // One of the five seconds is over, so 4 is shown.
  EXPECT_EQ(b->ReadSecondNum, 4);
  EXPECT_EQ(r.Text("Canvas/UIManager/gameover/Rotateimage/ReadSecondText"), "4");
  // The bounds are wide on purpose: after about a second the ring must be neither full nor empty.
  EXPECT_GT(b->ReadTime, 0.1f) << "the ring empties over five seconds";
  EXPECT_LT(b->ReadTime, 0.9f);
  EXPECT_FALSE(r.Active("Canvas/UIManager/gameover/BtnNoThank"));
  r.Seconds(1);
  EXPECT_EQ(b->ReadSecondNum, 3);
  EXPECT_TRUE(r.Active("Canvas/UIManager/gameover/BtnNoThank"));
  // Taken while the board is alive, to see it destroyed by the reload; the raw pointer must not be
  // used after that.
  const engine::Ref<game::UIManager> board(b);
  r.Seconds(2);
  EXPECT_EQ(b->ReadSecondNum, 1);
  // Four seconds in, with one left, nothing has been reported yet.
  EXPECT_TRUE(r.Events("gt_revive").empty());
  r.Seconds(1.05f);
  // The give-up: its events once, the failure counted, the scene reloaded.
  EXPECT_FALSE(board) << "the game scene was reloaded";
  // The method's text means "give up the revive"; comparing the full list also proves that it was
  // sent once.
  EXPECT_EQ(r.Params("gt_revive", "method"), std::vector<std::string>{"放弃复活"});
  EXPECT_EQ(r.Params("gt_ad_show_result", "ad_position"), std::vector<std::string>{"普通模式玩家复活"});
  EXPECT_EQ(r.Params("gt_end_play", "result"), std::vector<std::string>{"失败"});
  EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 1);
  EXPECT_EQ(r.Pref("LevelFailedTimes"), 1);
  EXPECT_EQ(r.Pref("playTimes"), 1);
  EXPECT_EQ(r.Pref("LevelNum_Key"), 2) << "an ordinary level is played again";
  // The reloaded scene must not carry on the old countdown and give up again.
  r.Seconds(1);
  EXPECT_EQ(r.Events("gt_revive").size(), 1u) << "once per scene";
}

TEST(Countdown, NoThanksGivesUpAtOnce) {
  ScreenRun r(2, {{"TrialCount", 0}});
  ASSERT_TRUE(r.Start());
  r.Die();
  // The button appears when the count reaches three, so it can be tapped here.
  r.Seconds(3.1f);
  ASSERT_TRUE(r.Tap("Canvas/UIManager/gameover/BtnNoThank"));
  EXPECT_EQ(r.Params("gt_revive", "method"), std::vector<std::string>{"放弃复活"});
  EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 1);
  // Runs past the moment when the count would have reached zero.
  r.Seconds(3);
  EXPECT_EQ(r.Events("gt_revive").size(), 1u) << "the count's end gives up no second time";
}

TEST(HeartRevive, SpendsAHeartAndPutsThePlayerBackInThreeSteps) {
  ScreenRun r(2, {{"TrialCount", 2}});
  ASSERT_TRUE(r.Start());
  int relived = 0;
  // Counts the announcements, so that a second one in a later step would be noticed.
  r.board()->ReliveEvent.AddListener([&] { ++relived; });
  r.Die();
  r.Seconds(2.05f);
  game::UIManager* b = r.board();
  ASSERT_TRUE(r.Active("Canvas/UIManager/gameover/BtnResurgence/LittleHeart"));
  ASSERT_TRUE(r.Tap(kRevive));
  // One of the two stored hearts is spent at the tap, before the rig is back.
  EXPECT_EQ(r.Pref("TrialCount"), 1);
  EXPECT_EQ(r.Pref("reviveTimes"), 1);
  EXPECT_EQ(r.Params("gt_revive", "method"), std::vector<std::string>{"用复活道具复活"});
  EXPECT_EQ(r.Params("gt_cost_item", "item_name"), std::vector<std::string>{"小心心"});
  EXPECT_FALSE(r.Active(kPanel));
  EXPECT_EQ(b->ReadSecondNum, 5) << "ready for a later death";
  EXPECT_FALSE(r.Active(kRig)) << "the rig comes half a second later";
  // Step 1 at 0.5 s: the rig, invincible and standing.
  r.Seconds(0.55f);
  EXPECT_TRUE(r.Active(kRig));
  EXPECT_EQ(r.player()->state, CarState::Invincible);
  // The player stands still until the second step, so the speed is held at 0 while the rig is
  // already visible.
  EXPECT_FLOAT_EQ(game::Test::_instance->PLayerMoveSpeed, 0);
  EXPECT_EQ(r.Events("levelRevive").size(), 1u);
  EXPECT_FALSE(b->CanPLay);
  // Step 2 at 3 s: play resumes with the run's speeds; the revive is announced once.
  r.Seconds(2.5f);
  EXPECT_TRUE(b->CanPLay);
  EXPECT_FALSE(b->isGameOver);
  EXPECT_FALSE(b->isReadSeconds);
  // The speed zeroed in the first step has to come back from the run's own value, or the player
  // would stay on the spot.
  EXPECT_FLOAT_EQ(game::Test::_instance->PLayerMoveSpeed, game::GameManager::_instance->speed);
  EXPECT_EQ(relived, 1);
  // Play resumes three seconds before the protection ends, so the player is not hit right after
  // the revive.
  EXPECT_EQ(r.player()->state, CarState::Invincible);
  // Step 3 at 6 s: the invincibility ends.
  r.Seconds(3.05f);
  EXPECT_EQ(r.player()->state, CarState::Run);
  EXPECT_FALSE(r.player()->isSprintInvin_3);
  // A later death counts down again from five.
  r.Die();
  r.Seconds(1.02f);
  // The revive has reset the count to five, so a second after the new death it reads 4 again.
  EXPECT_EQ(b->ReadSecondNum, 4);
}

TEST(HeartRevive, CloseInvEndsTheInvincibilityEarly) {
  ScreenRun r(2, {{"TrialCount", 1}});
  ASSERT_TRUE(r.Start());
  r.Die();
  r.Seconds(1.05f);
  ASSERT_TRUE(r.Tap(kRevive));
  // Past the second step, so play runs while the shield is still up.
  r.Seconds(3.1f);
  engine::GameObject* shield = r.player()->transform()->GetChild(3)->gameObject();
  ASSERT_TRUE(shield->activeSelf()) << "the revive's shield";
  r.board()->isFireBullet = true;
  r.board()->CloseInv();
  EXPECT_FALSE(r.board()->isFireBullet);
  EXPECT_FALSE(shield->activeSelf());
  // Puts the player back to plain running by hand; then the time of the third step, six seconds
  // after the tap, goes by and must not bring the shield back.
  r.player()->isSprintInvin_3 = false;
  r.player()->state = CarState::Run;
  r.Seconds(3.1f);
  EXPECT_FALSE(shield->activeSelf()) << "no recovery runs later";
}

// Each ending of the revive video, as the stand-in SDK plays it: a video that
// showed revives when it closes (its reward confirmed or not), a failed one
// counts the failure and reloads; none leaves the panel stuck.
TEST(VideoRevive, EveryEndingRevivesOrFails) {
  const struct {
    const char* video;
    bool revived;
  } cases[] = {{"reward", true}, {"close", true}, {"fail", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.video);
    ScreenRun r(2, {{"TrialCount", 0}}, Video(c.video));
    ASSERT_TRUE(r.Start());
    r.Die();
    r.Seconds(1.05f);
    ASSERT_TRUE(r.Active("Canvas/UIManager/gameover/BtnResurgence/LookTvUI"));
    // Tells the two outcomes apart: a revive keeps this scene's board, a failed video reloads it.
    const engine::Ref<game::UIManager> board(r.board());
    ASSERT_TRUE(r.Tap(kRevive));
    // Long enough for the short video to end and for the rig to return half a second later.
    r.Seconds(1);
    EXPECT_EQ(r.Params("gt_ad_request", "ad_position"), std::vector<std::string>{"看视频复活"});
    ASSERT_EQ(r.game->SdkCalls("ShowRewardAd").size(), 1u);
    EXPECT_EQ(r.game->SdkCalls("ShowRewardAd")[0].args, std::vector<std::string>{"101"});
    if (c.revived) {
      ASSERT_TRUE(board);
      // A heart revive adds 1 to the same counter.
      EXPECT_EQ(r.Pref("reviveTimes"), 2) << "a video revive counts twice";
      EXPECT_EQ(r.Pref("videoAdsAmount"), 1);
      EXPECT_EQ(r.Params("gt_revive", "method"), std::vector<std::string>{"观看激励视频复活"});
      EXPECT_EQ(r.Events("gt_ad_send").size(), 1u);
      EXPECT_TRUE(r.Active(kRig));
      EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 0);
    } else {
      // A failed video counts the level as failed but is no give-up, so no revive event is sent.
      EXPECT_FALSE(board) << "the failed video's reload";
      EXPECT_EQ(r.Pref("LevelFailedTimes"), 1);
      EXPECT_TRUE(r.Events("gt_revive").empty());
    }
  }
}

TEST(VideoRevive, TheCountdownFreezesWhileTheVideoPlays) {
  // The video lasts eight seconds, longer than the whole countdown, so an unfrozen count would run
  // out beneath it.
  ScreenRun r(2, {{"TrialCount", 0}}, Video("reward", 8));
  ASSERT_TRUE(r.Start());
  r.Die();
  r.Seconds(1.05f);
  ASSERT_TRUE(r.Tap(kRevive));
  r.Seconds(0.2f);
  const int left = r.board()->ReadSecondNum;
  // At about 6.2 seconds the video is still playing; the three more below take it past its end,
  // and the revive follows.
  r.Seconds(6);
  EXPECT_EQ(r.board()->ReadSecondNum, left) << "no give-up under a playing video";
  EXPECT_TRUE(r.Events("gt_revive").empty());
  r.Seconds(3);
  EXPECT_EQ(r.Params("gt_revive", "method"), std::vector<std::string>{"观看激励视频复活"});
}

TEST(VideoRevive, AVideoThatEndsAfterTheGiveUpRevivesNothing) {
  ScreenRun r(2, {{"TrialCount", 0}}, Video("reward", 3));
  ASSERT_TRUE(r.Start());
  r.Die();
  // One second before the count ends, so the button and not the clock gives the run up.
  r.Seconds(4.05f);
  ASSERT_TRUE(r.Tap("Canvas/UIManager/gameover/BtnNoThank"));  // given up first
  // Asks for the video directly, as a late press would. The four seconds that follow would cover a
  // three-second video and its revive.
  r.board()->LookTVPLayerResurgence();
  r.Seconds(4);
  EXPECT_TRUE(r.game->SdkCalls("ShowRewardAd").empty()) << "a given-up run asks no video";
  EXPECT_EQ(r.Pref("reviveTimes"), 0);
}

TEST(Revives, TheDarkAndSuperModesCountThreeRevivesThenTheResult) {
  ScreenRun r(2, {{"TrialCount", 5}});
  ASSERT_TRUE(r.Start());
  game::UIManager* b = r.board();
  // Only the mode is switched on a run that started as a normal one; the limit of three revives
  // belongs to the mode.
  b->leveltype = game::LevelType::Endless;
  for (int i = 0; i < 3; ++i) {
    r.Die();
    r.Seconds(1.05f);
    ASSERT_TRUE(r.Tap(kRevive)) << i;
    // Waits past the three-second step, when play has resumed, before the next death.
    r.Seconds(3.1f);
  }
  EXPECT_EQ(b->NoNomrlModleFHnums, 3);
  // Five hearts less one for each of the three revives. Two are left, so the missing fourth offer
  // is due to the limit and not to a lack of hearts.
  EXPECT_EQ(r.Pref("TrialCount"), 2);
  r.Die();
  r.Seconds(1.1f);
  EXPECT_FALSE(r.Active(kPanel)) << "no fourth offer";
  EXPECT_TRUE(r.Active("Canvas/UIManager/EndLessGameOverUI"));
  EXPECT_EQ(r.Pref("LEVELLOSEPASS"), 0) << "a dark run's end is no failure of the normal level";
  // Longer than a full countdown: the three events are the three heart revives, and no give-up may
  // join them.
  r.Seconds(5.5f);
  EXPECT_TRUE(r.Events("gt_revive").size() == 3u) << "no give-up after the final result";
  EXPECT_FALSE(b->isReadSeconds);
}

}  // namespace
