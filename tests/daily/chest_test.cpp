// The chest pop-up on the real scene: what a score earns in each band, the
// chance's two ends, the row drawn, the open video under its endings, skip's
// report, a video that closes after a skip, and the opening paid without its
// end event.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animator.h"
#include "engine/log.h"
#include "game/core/store/DataCtrl.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/test_assets.h"

namespace daily_test {
namespace {

const std::string kChest = kChestPopup + "/Chest";

// The shipped assets with the score bands' chances (lowest scores 1000,
// 3000, 6000) and, when given, the chest table.
std::unique_ptr<testsupport::TestAssets> Bands(int c1, int c2, int c3, const std::string& boxes = "") {
  // Edits a copy of the shipped data before the game is launched, so only the chances, and the box
  // table if one is given, differ from the shipped ones.
  auto assets = std::make_unique<testsupport::TestAssets>(testsupport::TestAssets::ShippedEverything);
  std::string common = assets->Read("data/Common.json");
  const auto set = [&](const std::string& key, int chance) {
    // Works on the text, not on parsed JSON: it finds the quoted key, then the first brackets
    // after it. This relies on the value being a flat pair; with chance 0, a pair starting with
    // 1000 becomes [1000, 0], and the lowest score is kept as it was written.
    const size_t at = common.find("\"" + key + "\"");
    const size_t open = common.find('[', at), close = common.find(']', at);
    const std::string pair = common.substr(open + 1, close - open - 1);
    const std::string low = pair.substr(0, pair.find(','));
    common.replace(open, close - open + 1, "[" + low + ", " + std::to_string(chance) + "]");
  };
  set("superRewardChest1", c1);
  set("superRewardChest2", c2);
  set("superRewardChest3", c3);
  assets->Write("data/Common.json", common);
  // The header is added here, so callers pass only rows. An empty string leaves the shipped table
  // in place.
  if (!boxes.empty()) assets->Write("data/BoxRewardList.csv", "id,type,parm,weight\n" + boxes);
  return assets;
}

// Only the path of the assets goes to the launch, so the caller keeps the assets object for as
// long as the game runs. The check is an EXPECT because an ASSERT cannot be used in a function
// that returns a value.
std::unique_ptr<Launch> Menu(const testsupport::TestAssets& assets, testsupport::TestGameOptions o = {}) {
  o.assetsDir = assets.path();
  auto run = std::make_unique<Launch>(Returning(), o, Registered());
  EXPECT_TRUE(run->ok);
  return run;
}

// The scores sit on both sides of each band's edge: 999 is below every band, 1000 to 2999 has
// chance 100, 3000 to 5999 has chance 0, and from 6000 on it is 100 again. Five draws per score
// make a chance that is not quite 0 or 100 more likely to show.
TEST(Chest, TheBandOfTheScoreAndItsChance) {
  auto assets = Bands(100, 0, 100);
  auto launched = Menu(*assets);
  Launch& run = *launched;
  struct Case {
    int score;
    bool shown;
  };
  const Case cases[] = {{0, false}, {999, false}, {1000, true}, {2999, true}, {3000, false},
                        {5999, false}, {6000, true}, {100000, true}};
  for (const Case& c : cases)
    for (int draw = 0; draw < 5; ++draw) {
      // Events pile up over the cases of the one launch, so the count is taken before the call and
      // must grow by exactly one.
      const size_t offered = run.Events("gt_ad_button_show").size();
      game::UtilsCtrl::Instance->ShowChest(c.score);
      EXPECT_EQ(Chest().chestShown(), c.shown) << c.score;
      EXPECT_EQ(Shown(kChestPopup), c.shown) << c.score;
      // A score that shows nothing must also clear the list: 3000 comes straight after 2999, which
      // had left one drop in it.
      EXPECT_EQ(Chest().dropDatas.size(), c.shown ? 1u : 0u) << c.score;
      EXPECT_EQ(run.Events("gt_ad_button_show").size(), offered + 1) << c.score << ": the button's event in every case";
      EXPECT_TRUE(Chest().isShowADButton);
      EXPECT_FALSE(Chest().isClickADButton);
    }
  // What drops: one COIN drop of a type-1 row's coins, from the chest.
  game::UtilsCtrl::Instance->ShowChest(6000);
  ASSERT_EQ(Chest().dropDatas.size(), 1u);
  const game::DropData& d = Chest().dropDatas[0];
  EXPECT_EQ(d.dropType, game::DropType::COIN);
  EXPECT_EQ(d.DropPosition, "宝箱掉落");
  // The row is drawn at random from the shipped table, so any of its coin amounts is accepted.
  EXPECT_TRUE(d.Amount == 200 || d.Amount == 500 || d.Amount == 1000 || d.Amount == 3000) << d.Amount.get_str();
  EXPECT_FALSE(d.CallBack);
}

// Two equal weights might suggest an even draw, but the first row must come every time. Four seeds
// with ten draws each make 40 tries, in which an even draw would almost surely give 500 at least
// once.
TEST(Chest, TwoRowsOfWeightOneAlwaysDrawTheFirst) {
  auto assets = Bands(100, 100, 100, "1,1,200,1\n2,1,500,1\n");
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    testsupport::TestGameOptions o;
    o.seed = seed;
    auto launched = Menu(*assets, o);
    for (int i = 0; i < 10; ++i) {
      game::UtilsCtrl::Instance->ShowChest(1000);
      ASSERT_EQ(Chest().dropDatas.size(), 1u) << seed;
      EXPECT_EQ(Chest().dropDatas[0].Amount, 200) << seed;
    }
  }
}

// Plays the open video with each of its three endings. Only the rewarded one starts the opening,
// and the coins are paid when the opening ends, not when the video does.
TEST(Chest, TheOpenVideoPaysTheContentsOnceAtTheOpeningsEnd) {
  struct Case {
    const char* video;
    bool paid;
  };
  for (const Case& c : {Case{"reward", true}, Case{"close", false}, Case{"fail", false}}) {
    auto assets = Bands(100, 100, 100, "1,1,200,1\n2,1,500,1\n");
    testsupport::TestGameOptions o;
    o.video = c.video;
    auto launched = Menu(*assets, o);
    Launch& run = *launched;
    // The balance is noted before the chest is shown, so the 200 coins of the drawn row can be
    // checked as an exact difference.
    const mpz_class coins = run.data().CoinsAmount;
    game::UtilsCtrl::Instance->ShowChest(1000);
    run.Frames(2);
    EXPECT_EQ(TextAt(kChest + "/openBtn/OpenLocal"), "打开") << c.video;
    EXPECT_EQ(TextAt(kChest + "/skipBtn/SkipLocal"), "跳过") << c.video;
    ASSERT_TRUE(Tap(run, kChest + "/openBtn")) << c.video;
    VideoFrames(run);
    EXPECT_EQ(Placements(run), std::vector<std::string>{"111"}) << c.video;
    if (!c.paid) {
      // The closed chest keeps both buttons; nothing is paid.
      EXPECT_TRUE(Shown(kChest + "/openBtn")) << c.video;
      EXPECT_TRUE(Shown(kChest + "/skipBtn")) << c.video;
      // The wait gives a late payment time to show itself before the checks that nothing was paid.
      run.Seconds(3);
      EXPECT_TRUE(Shown(kChestPopup)) << c.video;
      EXPECT_TRUE(Drops().drops.empty()) << c.video;
      continue;
    }
    EXPECT_FALSE(Shown(kChest + "/openBtn"));
    EXPECT_FALSE(Shown(kChest + "/skipBtn"));
    EXPECT_TRUE(Chest().opening());
    engine::Animator* animator = Object(kChest)->GetComponent<engine::Animator>();
    // Setting AnimState to 1 is what takes the animator from its idle state into Open.
    EXPECT_EQ(animator->GetInteger("AnimState"), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_TRUE(Shown(kChestPopup)) << "the opening plays";
    run.Seconds(1.1f);  // the clip's end event
    EXPECT_FALSE(Shown(kChestPopup));
    ASSERT_EQ(Drops().drops.size(), 1u);
    EXPECT_EQ(Drops().drops[0].DropPosition, "宝箱掉落");
    EXPECT_EQ(run.data().CoinsAmount, coins + 200);
    const auto results = Params(run, "gt_ad_show_result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("result"), "拉起广告");
    // A late end event, or the grace after the clip: nothing more.
    Chest().ChestOpen();
    // With the 1.1 s above this makes 2.6 s since the opening began. The fallback must not have
    // fired in that time, which the missing log line confirms along with the unchanged coins.
    run.Seconds(1.5f);
    EXPECT_EQ(Drops().drops.size(), 1u);
    EXPECT_EQ(run.data().CoinsAmount, coins + 200);
    EXPECT_EQ(Launch::LogLines("did not come"), 0);
  }
}

// Each block launches its own game. The skip button reports one result if no video was asked for
// and another once the open button was pressed, even when that video was closed without a reward.
TEST(Chest, SkipReportsWhetherTheVideoWasAskedAndAVideoAfterASkipPaysNothing) {
  auto assets = Bands(100, 100, 100);
  {
    auto launched = Menu(*assets);
    Launch& run = *launched;
    game::UtilsCtrl::Instance->ShowChest(1000);
    ASSERT_TRUE(Tap(run, kChest + "/skipBtn"));
    EXPECT_FALSE(Shown(kChestPopup));
    // at(0) throws if no event was sent, so a missing report fails the test instead of reading
    // past the end.
    EXPECT_EQ(Params(run, "gt_ad_show_result").at(0).at("result"), "关闭页面");
    EXPECT_TRUE(Drops().drops.empty());
  }
  {
    testsupport::TestGameOptions o;
    o.video = "close";
    auto launched = Menu(*assets, o);
    Launch& run = *launched;
    game::UtilsCtrl::Instance->ShowChest(1000);
    ASSERT_TRUE(Tap(run, kChest + "/openBtn"));
    VideoFrames(run);
    ASSERT_TRUE(Tap(run, kChest + "/skipBtn"));
    EXPECT_EQ(Params(run, "gt_ad_show_result").at(0).at("result"), "拉起广告");
  }
  {
    testsupport::TestGameOptions o;
    // The delay keeps the video pending long enough for skip to be pressed before it ends.
    o.videoDelay = 2;
    auto launched = Menu(*assets, o);
    Launch& run = *launched;
    const mpz_class coins = run.data().CoinsAmount;
    game::UtilsCtrl::Instance->ShowChest(1000);
    ASSERT_TRUE(Tap(run, kChest + "/openBtn"));
    ASSERT_TRUE(Tap(run, kChest + "/skipBtn"));
    // Five seconds are well past the 2 s delay, so the video has come back by now and found its
    // chest gone.
    run.Seconds(5);
    EXPECT_FALSE(Shown(kChestPopup));
    EXPECT_TRUE(Drops().drops.empty());
    EXPECT_EQ(run.data().CoinsAmount, coins);
    EXPECT_FALSE(Chest().opening());
    // And a new chest asked while the old one's video is pending is not paid by it.
    game::UtilsCtrl::Instance->ShowChest(1000);
    ASSERT_TRUE(Tap(run, kChest + "/openBtn"));
    // The second ShowChest replaces the chest whose video is still running. When that video ends,
    // the open button must still be there and no drop paid, so a reward belongs to the chest that
    // asked for it.
    game::UtilsCtrl::Instance->ShowChest(1000);
    run.Seconds(5);
    EXPECT_TRUE(Shown(kChest + "/openBtn")) << "the new chest waits for its own video";
    EXPECT_TRUE(Drops().drops.empty());
  }
}

// Without the end event a timer takes over: the clip's length plus one second. With no animator
// there is no clip, so payment is due at about 1 s; with the silent one-second clip it is due at
// about 2 s. The before and after times lie on either side of those moments.
TEST(Chest, WithoutTheEndEventTheChestOpensAfterTheClipAndOneSecond) {
  auto assets = Bands(100, 100, 100, "1,1,200,1\n2,1,500,1\n");
  struct Case {
    const char* name;
    float before, after;  // seconds after the video: not yet paid, paid
  };
  for (const Case& c : {Case{"no animator", 0.8f, 1.3f}, Case{"a clip without its event", 1.8f, 2.3f}}) {
    auto launched = Menu(*assets);
    Launch& run = *launched;
    engine::Animator* animator = Object(kChest)->GetComponent<engine::Animator>();
    if (std::string(c.name) == "no animator") {
      engine::Destroy(animator);
    } else {
      // Same parameter and same states as the game expects, so the move to Open still works; the
      // clip simply carries no event to report its end.
      auto silent = std::make_shared<engine::AnimatorController>();
      std::string error;
      ASSERT_TRUE(engine::AnimatorController::Parse(
          R"({"parameters": [{"name": "AnimState", "type": "int"}], "default": "Idle",
              "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Open", "length": 1}],
              "transitions": [{"from": "Idle", "to": "Open", "conditions": [["AnimState", "equals", 1]]}]})",
          "silent", *silent, error))
          << error;
      animator->SetRuntimeAnimatorController(silent);
    }
    run.Frames(1);
    game::UtilsCtrl::Instance->ShowChest(1000);
    ASSERT_TRUE(Tap(run, kChest + "/openBtn")) << c.name;
    // The result is not used here, since the next line asserts the state itself. Stopping at the
    // first frame of the opening makes the seconds below count from there and not from the tap.
    run.game->RunUntil([] { return Chest().opening(); }, 2);
    ASSERT_TRUE(Chest().opening()) << c.name;
    run.Seconds(c.before);
    EXPECT_TRUE(Shown(kChestPopup)) << c.name;
    EXPECT_TRUE(Drops().drops.empty()) << c.name;
    // Runs only the rest of the window, 0.5 s in both cases, because the clock already stands at
    // c.before.
    run.Seconds(c.after - c.before);
    EXPECT_FALSE(Shown(kChestPopup)) << c.name;
    ASSERT_EQ(Drops().drops.size(), 1u) << c.name;
    EXPECT_EQ(Drops().drops[0].Amount, 200) << c.name;
    EXPECT_EQ(Launch::LogLines("did not come"), 1) << c.name;
    // Three more seconds show that the fallback pays once and does not repeat.
    run.Seconds(3);
    EXPECT_EQ(Drops().drops.size(), 1u) << c.name;
  }
}

// All chances are 100, so only the score of 10, below the lowest band, keeps the second chest
// away. The first one, still open and unanswered, must be taken down and not left on screen.
TEST(Chest, ANewShowingThatDropsNothingLeavesNoChest) {
  auto assets = Bands(100, 100, 100);
  auto launched = Menu(*assets);
  game::UtilsCtrl::Instance->ShowChest(1000);
  EXPECT_TRUE(Shown(kChestPopup));
  game::UtilsCtrl::Instance->ShowChest(10);
  EXPECT_FALSE(Shown(kChestPopup));
  EXPECT_FALSE(Chest().chestShown());
}

}  // namespace
}  // namespace daily_test
