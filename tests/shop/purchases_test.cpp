// The shop's purchases on the real game scene: the stone upgrade and its
// cap, the video upgrade, the random buy and the per-item video unlock, with
// the videos' endings and a close of the shop while a video is pending.
#include <gtest/gtest.h>

#include <string>

#include "tests/shop/shop_fixture.h"

namespace {

using runctl_test::operator+;

using shop_test::ItemPath;
using shop_test::kDrops;
using shop_test::kShop;
using shop_test::kToast;
using shop_test::ShopGame;

TEST(ShopUpgrade, PaysThePriceOfItsLevelUpToTheCapAndNeverPastIt) {
  // Row 0: lvup_price 200, lvuprate 3, level_max 10; the price is 200 + 10 x level + 10.
  struct Case {
    const char* name;
    int level, stones;
    int levelAfter, stonesAfter;
    const char* toast;
  } cases[] = {
      {"exactly enough", 0, 210, 3, 0, ""},
      {"one short", 0, 209, 0, 209, "钻石不足"},
      {"the last step stops at the cap", 9, 1000, 10, 700, ""},
      {"at the cap nothing is spent", 10, 1000, 10, 1000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopGame g({{"CharacterLvUp1", c.level}, {"stonesAmountMerge", c.stones}});
    ASSERT_TRUE(g.ok);
    ASSERT_TRUE(g.OpenShop());
    EXPECT_EQ(ShopGame::Shown(kShop + "/btnUpgrade"), c.level < 10);
    g.shop().OnBtnUpgrade();  // the handler itself, also where the button is hidden
    g.Frames(1);
    EXPECT_EQ(g.Pref("CharacterLvUp1", 0), c.levelAfter);
    EXPECT_EQ(g.data().StonesAmount, c.stonesAfter);
    EXPECT_EQ(g.Pref("stonesAmountMerge"), c.stonesAfter);
    EXPECT_EQ(ShopGame::TextOf(kToast), c.toast);
    EXPECT_EQ(g.EventParams("gt_cost_coins").size(), c.stonesAfter != c.stones ? 1u : 0u);
    EXPECT_EQ(ShopGame::Shown(kShop + "/btnUpgrade"), c.levelAfter < 10);
    EXPECT_EQ(ShopGame::Shown(kShop + "/btnUpgradeAD"), c.levelAfter < 10);
    if (c.levelAfter < 10)
      EXPECT_EQ(ShopGame::TextOf(kShop + "/btnUpgrade/Label/Text"), "X" + std::to_string(210 + 10 * c.levelAfter));
  }
}

TEST(ShopRandomBuy, NeverOffersAnOwnedCharacterAndSpendsNothingWhenItCannotSell) {
  {
    SCOPED_TRACE("one of the two left");
    ShopGame g({{"characterStateNew3", 1}, {"stonesAmountMerge", 1000}});
    ASSERT_TRUE(g.ok);
    ASSERT_TRUE(g.OpenShop());
    g.shop().OnBtnRandom();
    g.Frames(2);
    EXPECT_EQ(g.Pref("characterStateNew12", 0), 1);
    EXPECT_EQ(g.data().StonesAmount, 850);
    EXPECT_EQ(g.data().SelectedCharacter, 11);
    EXPECT_EQ(g.Pref("selectedCharacterId"), 12);
    EXPECT_TRUE(ShopGame::Shown(kDrops));
    EXPECT_EQ(g.data().CharacterRandCost, 300);
  }
  struct Case {
    const char* name;
    runctl_test::Stored stored;
    int stones;
    const char* toast;
  } cases[] = {
      {"none left", {{"characterStateNew3", 1}, {"characterStateNew12", 1}}, 1000, "已经没有可解锁的角色了"},
      {"too few stones", {}, 149, "钻石不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopGame g(c.stored + runctl_test::Stored{{"stonesAmountMerge", c.stones}});
    ASSERT_TRUE(g.ok);
    ASSERT_TRUE(g.OpenShop());
    g.shop().OnBtnRandom();
    g.Frames(2);
    EXPECT_EQ(ShopGame::TextOf(kToast), c.toast);
    EXPECT_EQ(g.data().StonesAmount, c.stones);
    EXPECT_FALSE(ShopGame::Shown(kDrops));
    EXPECT_FALSE(g.HasStored("CharacterDiscountBuyTimes"));
  }
}

TEST(ShopVideos, EachVideoSitePaysByItsRuleAndNothingOnceTheShopClosed) {
  // The upgrade pays on the reward only; the unlock counts a video that has
  // shown. A close of the shop while a video plays gives it up.
  const std::string unlock = ItemPath("ScrollAchi", 49) + "/BtnVideo";
  struct Case {
    const char* name;
    std::string button, placement, key;
    const char* video;
    float delay;
    bool closeShop;
    int value;
  } cases[] = {
      {"upgrade rewarded", kShop + "/btnUpgradeAD", "112", "CharacterLvUp1", "reward", 0, false, 3},
      {"upgrade closed early", kShop + "/btnUpgradeAD", "112", "CharacterLvUp1", "close", 0, false, 0},
      {"upgrade failed", kShop + "/btnUpgradeAD", "112", "CharacterLvUp1", "fail", 0, false, 0},
      {"upgrade, the shop closed", kShop + "/btnUpgradeAD", "112", "CharacterLvUp1", "reward", 2, true, 0},
      {"unlock closed after showing", unlock, "110", "CharacterVideoAds49", "close", 0, false, 1},
      {"unlock failed", unlock, "110", "CharacterVideoAds49", "fail", 0, false, 0},
      {"unlock, the shop closed", unlock, "110", "CharacterVideoAds49", "reward", 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopGame g({{"stonesAmountMerge", 500}}, {.video = c.video, .videoDelay = c.delay});
    ASSERT_TRUE(g.ok);
    ASSERT_TRUE(g.OpenShop());
    ASSERT_TRUE(g.Tap(c.button));
    if (c.closeShop) ASSERT_TRUE(g.Tap(kShop + "/btnClose"));
    g.Seconds(c.delay + 0.5f);
    EXPECT_EQ(g.Pref(c.key, 0), c.value);
    EXPECT_EQ(g.Placements(), std::vector<std::string>{c.placement});
    EXPECT_EQ(g.data().StonesAmount, 500);
    if (c.placement == "110" && !c.closeShop)
      EXPECT_EQ(ShopGame::TextOf(unlock + "/Text"), "X" + std::to_string(3 - c.value));
  }
  // The count is the shop's own: a trial's video count of the same character does not show.
  ShopGame g({{"charSpecificVideoAdsAmount49", 2}});
  ASSERT_TRUE(g.ok);
  ASSERT_TRUE(g.OpenShop());
  EXPECT_EQ(ShopGame::TextOf(unlock + "/Text"), "X3");
  // An owned character counts no more videos.
  g.data().SetCharacterNewUnlocked(49);
  g.shop().ManualVideoAds(g.shop().ItemAt(12), 12);
  EXPECT_FALSE(g.HasStored("CharacterVideoAds49"));
}

}  // namespace
