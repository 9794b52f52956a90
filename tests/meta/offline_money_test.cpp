// The offline-income pop-up's video and chain, and the money bar's video
// offers, on the real game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "tests/meta/meta_fixture.h"

namespace {

using game::DataCtrl;
using meta_test::Event;
using meta_test::kDrops;
using meta_test::kMoney;
using meta_test::kOffline;
using meta_test::MetaGame;

// An absence of `minutes` (hours and minutes parts as GetOfflineTimeCount gives them).
std::vector<int> Away(int minutes) { return {minutes / 60, minutes % 60, 0, minutes, minutes * 60}; }

Event AdEvent(const std::string& position, const std::string& reason) {
  return {{"lev", "1"}, {"ad_type", "激励视频"}, {"ad_position", position}, {"ad_reason", reason}, {"ad_reasonid", "1"}};
}

// The first-entry variant below ten minutes goes on with the chain at once:
// a character due now arrives through the reward pop-up.
TEST(OfflinePopup, BelowTenMinutesTheChainGoesOnAtOnce) {
  MetaGame g;
  DataCtrl::Instance().ReviveTimes = 5;
  g.offline().ShowOffline(Away(9));
  g.Frames(1);
  EXPECT_FALSE(g.Active(kOffline));
  ASSERT_TRUE(g.Active(kDrops));
  EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), "解锁新角色-复活次数达成");
  ASSERT_TRUE(g.Tap(kDrops + "/UseButton"));
  EXPECT_EQ(g.SavedInt("selectedCharacterId"), 4);
  EXPECT_EQ(g.trial().showTrailCount, 1);
  EXPECT_EQ(DataCtrl::Instance().currUIType, game::UIType::MENU);
}

// Each ending of the offer's video: a verified one pays three times the shown
// amount, once; a closed or failed one leaves the offer for the collect.
TEST(OfflinePopup, TheVideoTriplesTheOfferOnlyWhenVerified) {
  for (const std::string ending : {"reward", "close", "fail"}) {
    SCOPED_TRACE(ending);
    testsupport::TestGameOptions o;
    o.video = ending;
    MetaGame g(meta_test::Save().Int("MergeMaxLevel", 6), o);
    DataCtrl& data = DataCtrl::Instance();
    const mpz_class coins = data.CoinsAmount;
    g.offline().ShowOffline(Away(10));
    g.Frames(1);
    ASSERT_TRUE(g.Active(kOffline));
    EXPECT_EQ(g.offline().coinsAmount, 9900);  // 10 minutes of 33 coins a second, at the band's 50 %
    EXPECT_EQ(g.TextOf(kOffline + "/OnBtnDouble/DoubleLocal"), "领取");
    ASSERT_TRUE(g.Tap(kOffline + "/OnBtnDouble"));
    g.VideoFrames();
    EXPECT_EQ(g.Active(kOffline), ending != "reward");
    if (g.Active(kOffline)) {
      ASSERT_TRUE(g.Tap(kOffline + "/OnBtnGet"));
    }
    EXPECT_FALSE(g.Active(kOffline));
    const int shares = ending == "reward" ? 3 : 1;
    EXPECT_EQ(mpz_class(g.SavedText("coinsAmountMerge")) - coins, shares * 9900);
    EXPECT_EQ(g.SavedInt("doubleAdsAmount", 0), ending == "reward" ? 1 : 0);
    EXPECT_EQ(g.Placements(), std::vector<std::string>{"105"});
    const Event ad = AdEvent("离线金币翻倍", "离线界面");
    EXPECT_EQ(g.Events("gt_ad_button_show"), std::vector<Event>{ad});
    EXPECT_EQ(g.Events("gt_ad_request"), std::vector<Event>{ad});
    EXPECT_EQ(g.Events("gt_ad_show").size(), ending == "fail" ? 0u : 1u);
    EXPECT_EQ(g.Events("gt_ad_send").size(), ending == "fail" ? 0u : 1u);
    EXPECT_EQ(g.Events("gt_ad_show_result"),
              (std::vector<Event>{{{"ad_position", "离线金币翻倍"}, {"result", "观看广告"}}}));
    EXPECT_EQ(g.trial().showTrailCount, 1);  // the chain went on
  }
}

// Collected while its video is pending: the offer pays once, and the late
// close pays nothing, also when a new offer shows by then.
TEST(OfflinePopup, ALateVideoPaysNothing) {
  testsupport::TestGameOptions o;
  o.videoDelay = 2;
  MetaGame g(meta_test::Save().Int("MergeMaxLevel", 6), o);
  DataCtrl& data = DataCtrl::Instance();
  const mpz_class coins = data.CoinsAmount;
  g.offline().ShowOffline(Away(10));
  g.Frames(1);
  ASSERT_TRUE(g.Tap(kOffline + "/OnBtnDouble"));
  ASSERT_TRUE(g.Tap(kOffline + "/OnBtnGet"));
  EXPECT_EQ(data.CoinsAmount - coins, 9900);
  g.offline().OnBackGameOffline(Away(60));  // the next offer
  g.Frames(1);
  ASSERT_TRUE(g.Active(kOffline));
  g.game().RunSeconds(3);
  EXPECT_EQ(g.Events("gt_ad_send").size(), 1u);
  EXPECT_TRUE(g.Active(kOffline));
  EXPECT_EQ(data.CoinsAmount - coins, 9900);
  EXPECT_EQ(g.SavedInt("doubleAdsAmount", 0), 0);
}

// The bar's three videos grant their currency through the reward pop-up:
// coins max(2000, 120 x the board's income per second), diamonds and hearts
// storeItemAddAmount[1] and [2]; the coin drop offers the pop-up's video.
TEST(MoneyBar, EachVideoGrantsItsCurrencyThroughThePopup) {
  struct Case {
    const char* name;
    std::vector<int> levels;  // weapons on the board
    const char* button;
    const char* placement;
    const char* position;
    const char* text;
  };
  const Case cases[] = {
      {"coins at 10 a second", {5, 3}, "Coins/AddMoney0", "114", "增加金币", "X2.000K"},
      {"coins at 100 a second", {7, 7, 6, 5, 4, 3, 1}, "Coins/AddMoney0", "114", "增加金币", "X12.000K"},
      {"diamonds", {}, "Stones/AddMoney1", "115", "增加钻石", "X20"},
      {"hearts", {}, "Life/AddMoney2", "116", "增加复活", "复活次数 X1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    meta_test::Save save;
    save.Int("MergeMaxLevel", 7);  // below the merge character's level 8
    for (size_t slot = 0; slot < c.levels.size(); ++slot) save.Int("MergePosObj" + std::to_string(slot), c.levels[slot]);
    MetaGame g(save);
    const int stones = g.SavedInt("stonesAmountMerge", 20), life = g.SavedInt("TrialCount", 0);
    ASSERT_TRUE(g.Tap(kMoney + "/" + c.button));
    g.VideoFrames();
    ASSERT_TRUE(g.Active(kDrops));
    EXPECT_EQ(g.TextOf(kDrops + "/Box/RewardAmount"), c.text);
    const Event ad = AdEvent(c.position, "主界面");
    EXPECT_EQ(g.Events("gt_ad_request"), std::vector<Event>{ad});
    EXPECT_EQ(g.Events("gt_ad_show"), std::vector<Event>{ad});
    EXPECT_EQ(g.Events("gt_ad_send"), std::vector<Event>{ad});
    EXPECT_EQ(g.Placements(), std::vector<std::string>{c.placement});
    const game::DropData d = g.drops().drops.at(0);
    EXPECT_EQ(d.DropPosition, "主界面上方看广告获得");
    if (std::string(c.button) == "Coins/AddMoney0") {
      const auto got = g.Events("gt_get_coins");
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].at("coin_num"), d.Amount.get_str());
      EXPECT_EQ(got[0].at("method"), "主界面上方看广告获得");
      // The coin drop offers the pop-up's own video (placement 114 again), which triples it.
      ASSERT_TRUE(g.Active(kDrops + "/btnDouble"));
      ASSERT_TRUE(g.Tap(kDrops + "/btnDouble"));
      g.VideoFrames();
      EXPECT_EQ(g.Placements(), (std::vector<std::string>{"114", "114"}));
      EXPECT_EQ(g.Events("gt_get_coins").back().at("coin_num"), mpz_class(2 * d.Amount).get_str());
    } else {
      ASSERT_TRUE(g.Tap(kDrops + "/BtnGet"));
    }
    EXPECT_FALSE(g.Active(kDrops));
    EXPECT_EQ(g.SavedInt("stonesAmountMerge", 20) - stones, std::string(c.button) == "Stones/AddMoney1" ? 20 : 0);
    EXPECT_EQ(g.SavedInt("TrialCount", 0) - life, std::string(c.button) == "Life/AddMoney2" ? 1 : 0);
    EXPECT_EQ(g.TextOf(kMoney + "/Stones/StonesText"), std::to_string(DataCtrl::Instance().StonesAmount));
    EXPECT_EQ(g.TextOf(kMoney + "/Life/LifeText"), std::to_string(DataCtrl::Instance().LifeAmount));
  }
}

// A video closed before its reward was verified grants nothing and sends no
// "gt_ad_send", also after an earlier video of the bar paid out.
TEST(MoneyBar, AClosedVideoGrantsNothing) {
  testsupport::TestGameOptions o;
  o.video = "close";
  MetaGame g({}, o);
  g.money().isRewarded = true;  // as an earlier video left it
  for (const char* button : {"Coins/AddMoney0", "Stones/AddMoney1", "Life/AddMoney2"}) {
    ASSERT_TRUE(g.Tap(kMoney + "/" + button));
    g.VideoFrames();
  }
  EXPECT_FALSE(g.Active(kDrops));
  EXPECT_EQ(g.Events("gt_ad_request").size(), 3u);
  EXPECT_EQ(g.Events("gt_ad_show").size(), 3u);
  EXPECT_TRUE(g.Events("gt_ad_send").empty());
  EXPECT_EQ(DataCtrl::Instance().StonesAmount, 20);
  EXPECT_EQ(DataCtrl::Instance().CoinsAmount, 2000);
}

// The ad panel's close button hides it and drops the free button's run-time handlers.
TEST(MoneyBar, ThePanelsCloseButtonHidesItAndDropsTheFreeButtonsHandlers) {
  MetaGame g;
  int pressed = 0;
  g.money().AD_Image->SetActive(true);
  g.money().BtnFreeBtn->onClick.AddListener([&pressed] { ++pressed; });
  ASSERT_TRUE(g.Tap(kMoney + "/AD_Image/CloseAD_Image"));
  EXPECT_FALSE(g.Active(kMoney + "/AD_Image"));
  g.money().BtnFreeBtn->Press();
  EXPECT_EQ(pressed, 0);
}

}  // namespace
