// The reward pop-up on the real game scene: every kind it shows, each ending
// of its video, the queue, the once-only rules and the chain after the last
// collect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "tests/meta/meta_fixture.h"

namespace {

using game::DataCtrl;
using game::DropData;
using game::DropType;
using meta_test::Drop;
using meta_test::kDrops;
using meta_test::MetaGame;

void Show(const std::vector<DropData>& list) { game::UtilsCtrl::Instance->ShowDrop(list); }

// The currencies as prefs.db holds them.
struct Totals {
  mpz_class coins;
  int stones = 0, life = 0, endless = 0, super = 0;
  static Totals Saved(const MetaGame& g) {
    return {mpz_class(g.SavedText("coinsAmountMerge", "2000")), g.SavedInt("stonesAmountMerge", 20),
            g.SavedInt("TrialCount", 0), g.SavedInt("endlessAddTimes", 0), g.SavedInt("superAddTimes", 0)};
  }
};

// One drop of every kind the pop-up shows, shown, doubled by video (where it
// offers one) and collected, for each way a video can end ("none": the player
// does not press the video button). Totals are read from prefs.db.
TEST(RewardPopup, EveryKindShowsPaysOnceAndTheVideoTriples) {
  struct Case {
    const char* name;
    DropData drop;
    const char* text;
    bool video, use;
    int coins, stones, life, modes;  // what the drop pays without the video
  };
  const Case cases[] = {
      {"wheel coins", Drop(DropType::COIN, 1, 0, "2000", "转盘页面"), "X2.000K", true, false, 2000, 0, 0, 0},
      {"free coins", Drop(DropType::FREECOIN, 1, 0, "500", "每日签到"), "X500", false, false, 500, 0, 0, 0},
      {"big coins", Drop(DropType::BIGCOINS, 1, 0, "3000", "转盘页面"), "X3.000K", true, false, 3000, 0, 0, 0},
      {"task stones", Drop(DropType::STONE, 1, 20, "0", "每日任务"), "X20", true, false, 0, 20, 0, 0},
      {"first-game heart", Drop(DropType::LIFE, 520, 1, "0", "第一次游戏赠送一个复活"), "你好", false, false, 0, 0, 1, 0},
      {"hearts", Drop(DropType::LIFE, 1, 2, "0", "主界面上方看广告获得"), "复活次数 X2", false, false, 0, 0, 2, 0},
      {"mode plays", Drop(DropType::MODE, 1, 3, "0", "转盘页面"), "特殊模式次数 X3", true, false, 0, 0, 0, 1},
      {"the character on trial", meta_test::CharacterDrop(4, 5, "人物商店视频解锁"), "人物商店视频解锁", false, true,
       0, 0, 0, 0},
  };
  for (const std::string ending : {"none", "reward", "close", "fail"}) {
    SCOPED_TRACE(ending);
    testsupport::TestGameOptions o;
    o.video = ending == "none" ? "reward" : ending;
    MetaGame g(meta_test::Save().Int("TrialCharId", 5), o);
    DataCtrl& data = DataCtrl::Instance();
    data.PrizeWheelLists.at(3).num = 3;  // a MODE drop adds 3 div 2 to each mode
    data.AddCharacterTrialToList(5);
    int asked = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Totals before = Totals::Saved(g);
      Show({c.drop});
      g.Frames(1);
      ASSERT_TRUE(g.Active(kDrops));
      EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), c.text);
      EXPECT_EQ(g.Active(kDrops + "/btnDouble"), c.video);
      EXPECT_EQ(g.Active(kDrops + "/UseButton"), c.use);
      if (c.video && ending != "none") {
        ASSERT_TRUE(g.Tap(kDrops + "/btnDouble"));
        g.VideoFrames();
      }
      // A video that paid collects by itself; otherwise the same drop waits.
      EXPECT_EQ(g.Active(kDrops), !(c.video && ending == "reward"));
      if (g.Active(kDrops)) {
        ASSERT_TRUE(g.Tap(kDrops + (c.use ? "/UseButton" : "/BtnGet")));
      }
      EXPECT_FALSE(g.Active(kDrops));
      if (c.drop.dropType == DropType::COIN) {
        EXPECT_EQ(g.TextOf(meta_test::kMoney + "/CoinAdd"), "+2.000K");
      }
      EXPECT_EQ(g.trial().showTrailCount, ++asked);  // no unlock due: the chain asks the trial offer
      const int shares = c.video && ending == "reward" ? 3 : 1;
      const Totals after = Totals::Saved(g);
      EXPECT_EQ(after.coins - before.coins, shares * c.coins);
      EXPECT_EQ(after.stones - before.stones, shares * c.stones);
      EXPECT_EQ(after.life - before.life, c.life);
      EXPECT_EQ(after.endless - before.endless, shares * c.modes);
      EXPECT_EQ(after.super - before.super, shares * c.modes);
    }
    // The character: unlocked, its trial over (stored), put into use.
    EXPECT_EQ(g.SavedInt("characterStateNew5"), 1);
    EXPECT_EQ(g.SavedInt("TrialCharId"), -1);
    EXPECT_EQ(g.SavedInt("selectedCharacterId"), 5);
    EXPECT_EQ(g.SavedInt("charSelectedDone5"), 1);
    EXPECT_FALSE(data.IsCharacterInTrial(5));
    EXPECT_EQ(data.SelectedCharacter, 4);
    const auto items = g.Events("gt_get_item");
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), (meta_test::Event{{"lev", "1"}, {"item_type", "获得人物皮肤"}, {"item_name", "5"},
                                              {"method", "人物商店视频解锁"}, {"item_num", "5"}}));
    EXPECT_EQ(g.Events("skinUnlock"), (std::vector<meta_test::Event>{{{"skinID", "5"}}}));
    // The wheel's coins: the collect's event, and the label ends on the single amount.
    const auto results = g.Events("gt_ad_show_result");
    ASSERT_EQ(results.size(), 8u);
    EXPECT_EQ(results[0].at("ad_position"), "掉落界面 转盘页面 金币翻倍");
    EXPECT_EQ(results[0].at("result"), ending == "none" ? "普通领取" : "拉起广告");
    EXPECT_EQ(results[3].at("ad_position"), "掉落界面 每日任务 钻石翻倍");
    EXPECT_EQ(results[4].at("ad_position"), "掉落界面 翻倍");
    // Placements: the wheel's 108, the daily task's 103.
    const std::vector<std::string> placements{"108", "108", "103", "108"};
    EXPECT_EQ(g.Placements(), ending == "none" ? std::vector<std::string>{} : placements);
    EXPECT_EQ(g.SavedInt("doubleAdsAmount", 0), ending == "reward" ? 4 : 0);
  }
}

// After the last collect the chain goes on: a character whose condition is
// met now opens the pop-up again at once; once none is left, the menu leaves
// its offline state and the trial offer is asked.
TEST(RewardPopup, TheLastCollectUnlocksDueCharactersThenAsksTheTrialOffer) {
  MetaGame g;
  DataCtrl& data = DataCtrl::Instance();
  Show({Drop(DropType::STONE, 1, 20, "0", "每日任务")});
  data.ReviveTimes = 5;  // the phoenix (row 3, secondId 4) is due now
  data.currUIType = game::UIType::OFFLINE;
  ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
  ASSERT_TRUE(g.Active(kDrops));
  EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), "解锁新角色-复活次数达成");
  EXPECT_TRUE(g.Active(kDrops + "/UseButton"));
  EXPECT_EQ(g.TextOf(kDrops + "/UseButton/Text"), "使用");
  EXPECT_EQ(g.TextOf(kDrops + "/Box/TitleLocal"), "恭喜获得");
  EXPECT_EQ(g.TextOf(kDrops + "/BtnGet/GetLocal"), "领取");
  EXPECT_EQ(g.SavedInt("characterStateNew4"), 1);  // unlocked when shown
  EXPECT_EQ(g.trial().showTrailCount, 0);
  EXPECT_EQ(data.currUIType, game::UIType::OFFLINE);
  ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
  EXPECT_FALSE(g.Active(kDrops));
  EXPECT_EQ(g.trial().showTrailCount, 1);
  EXPECT_EQ(data.currUIType, game::UIType::MENU);
  EXPECT_NE(g.SavedInt("selectedCharacterId", 0), 4);  // collected, not put into use
}

// Equal drops of a list are shown once, drops that differ only in their
// callback both; a list that arrives while drops are queued waits behind
// them (its drops equal to queued ones merged), and every drop is credited
// once, when it reaches the head; a collect's callback that opens a new list
// finds the collected drop gone.
TEST(RewardPopup, QueuedListsWaitAndEveryDropIsCreditedOnce) {
  MetaGame g;
  DataCtrl& data = DataCtrl::Instance();
  int wheel = 0, other = 0;
  DropData a = Drop(DropType::COIN, 1, 0, "100", "转盘页面");
  DropData aWheel = a;
  aWheel.CallBack = game::DropCallBack(&g, "OnWheelGet", [&wheel] { ++wheel; });
  DropData aWheelAgain = aWheel;
  aWheelAgain.CallBack = game::DropCallBack(&g, "OnWheelGet", [&wheel] { wheel += 100; });
  DropData aOther = a;
  aOther.CallBack = [&other] { ++other; };
  const DropData b = Drop(DropType::STONE, 1, 5, "0", "每日任务");
  const DropData c = Drop(DropType::LIFE, 1, 1, "0", "主界面上方看广告获得");
  const mpz_class coins = data.CoinsAmount;
  const int stones = data.StonesAmount;

  Show({a, b, a, aWheel, aWheelAgain, aOther});  // a twice, aWheel named twice: both merged
  ASSERT_EQ(g.drops().drops.size(), 4u);
  EXPECT_EQ(data.CoinsAmount - coins, 100);  // only the head so far
  Show({c, b});                             // b is queued already
  ASSERT_EQ(g.drops().drops.size(), 5u);
  EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), "X100");  // the head stays on show, not paid again
  EXPECT_EQ(data.CoinsAmount - coins, 100);
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
    shown.push_back(g.Active(kDrops) ? g.TextOf(kDrops + "/Box/RewardAmount") : "closed");
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"X5", "X100", "X100", "复活次数 X1", "closed"}));
  EXPECT_EQ(data.CoinsAmount - coins, 300);
  EXPECT_EQ(data.StonesAmount - stones, 5);
  EXPECT_EQ(wheel, 1);
  EXPECT_EQ(other, 1);

  // The last drop's callback opens a new list: it shows once and pays once.
  DropData last = Drop(DropType::STONE, 1, 7, "0", "任务成就");
  last.CallBack = [] { Show({Drop(DropType::BIGCOINS, 1, 0, "50", "转盘页面")}); };
  const mpz_class coins2 = data.CoinsAmount;
  Show({last});
  ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
  ASSERT_TRUE(g.Active(kDrops));
  EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), "X50");
  EXPECT_EQ(g.drops().drops.size(), 1u);
  EXPECT_EQ(data.CoinsAmount - coins2, 50);
  ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
  EXPECT_FALSE(g.Active(kDrops));
  EXPECT_EQ(data.CoinsAmount - coins2, 50);
  EXPECT_EQ(data.StonesAmount - stones, 12);

  // An empty list opens nothing.
  Show({});
  EXPECT_FALSE(g.Active(kDrops));
}

// A video double pays for the drop it was asked for, once. With a video
// still pending the player collects: the drop pays once, and the late close
// pays and collects nothing of the next drop.
TEST(RewardPopup, ALateVideoPaysNothingForTheNextDrop) {
  testsupport::TestGameOptions o;
  o.videoDelay = 2;
  MetaGame g({}, o);
  DataCtrl& data = DataCtrl::Instance();
  const mpz_class coins = data.CoinsAmount;
  const int stones = data.StonesAmount;
  Show({Drop(DropType::STONE, 1, 20, "0", "每日任务"), Drop(DropType::COIN, 1, 0, "1000", "转盘页面")});
  ASSERT_TRUE(g.Tap(kDrops + "/btnDouble"));
  ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
  EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), "X1.000K");
  g.game().RunSeconds(3);  // the video ends: rewarded, then closed
  EXPECT_EQ(g.game().SdkCalls("ShowRewardAd").size(), 1u);
  EXPECT_EQ(g.Events("gt_ad_send").size(), 1u);
  EXPECT_TRUE(g.Active(kDrops));
  EXPECT_EQ(g.drops().drops.size(), 1u);  // the coins still wait
  EXPECT_EQ(data.StonesAmount - stones, 20);
  EXPECT_EQ(data.CoinsAmount - coins, 1000);
  EXPECT_EQ(g.SavedInt("doubleAdsAmount", 0), 0);
  // Two presses on the coins: the second video replaces the first and pays once.
  ASSERT_TRUE(g.Tap(kDrops + "/btnDouble"));
  ASSERT_TRUE(g.Tap(kDrops + "/btnDouble"));
  g.game().RunSeconds(3);
  EXPECT_FALSE(g.Active(kDrops));
  EXPECT_EQ(data.CoinsAmount - coins, 3000);
  EXPECT_EQ(g.SavedInt("doubleAdsAmount", 0), 1);
}

// Kinds the pop-up does not show: no picture, an empty text (never the
// previous drop's), no credit, and their callback runs at the collect.
TEST(RewardPopup, KindsItDoesNotShowPayNothingAndRunTheirCallback) {
  MetaGame g;
  DataCtrl& data = DataCtrl::Instance();
  for (DropType kind : {DropType::NOADSCOIN, DropType::TANK, DropType::MOTION, DropType::SCENE,
                        DropType::SCENECHIP}) {
    SCOPED_TRACE(static_cast<int>(kind));
    int ran = 0;
    DropData odd = Drop(kind, 1, 9, "900", "每日签到");
    odd.CallBack = [&ran] { ++ran; };
    const mpz_class coins = data.CoinsAmount;
    const int stones = data.StonesAmount, life = data.LifeAmount;
    engine::log::StartCapture();
    Show({Drop(DropType::STONE, 1, 20, "0", "每日签到"), odd});
    ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
    EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), "");
    EXPECT_TRUE(engine::log::CapturedContains("is not shown and pays nothing"));
    engine::log::StopCapture();
    EXPECT_EQ(g.drops().rewardObject->childCount(), 0);
    EXPECT_FALSE(g.Active(kDrops + "/btnDouble"));
    ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
    EXPECT_FALSE(g.Active(kDrops));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(data.CoinsAmount, coins);
    EXPECT_EQ(data.StonesAmount - stones, 20);
    EXPECT_EQ(data.LifeAmount, life);
  }
}

}  // namespace
