// The settlement on the real game scene: a run won at the goal line opens it;
// each claim pays exactly what its label shows, from the run's own coin
// count, once; the video claim pays only on its reward; the level reached is
// flushed with the payment.
#include <gtest/gtest.h>

#include <string>

#include "game/core/store/DataCtrl.h"
#include "game/meta/Dial.h"
#include "game/merge/MergeUtils.h"
#include "game/run/GameManager.h"
#include "tests/runscreens/screens_fixture.h"

namespace {

using runctl_test::operator+;
using screens_test::EarningBoard;
using screens_test::ScreenRun;
using screens_test::Video;

constexpr const char* kPlain = "Canvas/UIManager/GameSuccess/BtnGetMoney";
constexpr const char* kVideo = "Canvas/UIManager/GameSuccess/BtnDoubleGetMoney";
constexpr const char* kPlainLabel = "Canvas/UIManager/GameSuccess/GetMoneyAmountText";
constexpr const char* kVideoLabel = "Canvas/UIManager/GameSuccess/DoubleGetMoneyAmountText";

// "+S 钻石  +C 金币" as the settlement writes it.
std::string Label(int stones, const mpz_class& coins) {
  return "+" + std::to_string(stones) + " 钻石  +" + game::MergeUtils::ConvertBigIntToString(coins) + " 金币";
}

struct Case {
  const char* name;
  bool boss, perfect;
  int ticket, multiple, bossDiamonds;
  int plain, video;  // diamonds each claim pays
};

// The run's values the win leaves, as a case sets them, with 7 coins picked up
// and a coin label that says otherwise (the claims pay from the count).
void WinAs(ScreenRun& r, const Case& c) {
  game::UIManager* b = r.board();
  r.player()->isBossBired = c.boss;
  r.player()->BossDiamondNum = c.bossDiamonds;
  game::GameManager::_instance->ZuanShiTicket = c.ticket;
  b->DropCubeNum = 7;
  b->DropMoneyText->text = "999";
  b->DropEnemyCount = c.perfect ? 1000 : 0;
  ASSERT_TRUE(r.Win());
  r.player()->isPerfect = c.perfect;  // the finish decides it; the case holds it
  b->multipleNums = c.multiple;
  b->ShowSettlement();
  // A diamond ticket's prize wheel opens over the panel: closed, so that the panel's claims can be tapped.
  if (game::Dial* wheel = game::Dial::Instance.get(); wheel && wheel->gameObject()->activeSelf())
    wheel->SkipButtonClick();
}

const Case kCases[] = {
    {"plain level", false, false, 0, 3, 0, 2, 6},
    {"perfect", false, true, 0, 5, 0, 3, 15},
    {"diamond ticket", false, false, 1, 10, 0, 7, 70},
    {"perfect with ticket", false, true, 2, 3, 0, 8, 24},
    {"boss", true, false, 0, 5, 4, 6, 12},
    {"boss with ticket", true, true, 1, 10, 4, 11, 22},
};

TEST(Settlement, ThePlainClaimPaysWhatItsLabelShowsOnceAndReloads) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ScreenRun r(2, EarningBoard());
    ASSERT_TRUE(r.Start());
    WinAs(r, c);
    const mpz_class coins = game::DataCtrl::Instance().GetMergeCoinIncome() * 7;
    ASSERT_GT(coins, 0);
    EXPECT_EQ(r.Text(kPlainLabel), Label(c.plain, coins));
    EXPECT_EQ(r.Text(kVideoLabel), Label(c.video, coins));
    const std::string times = "×" + std::to_string(c.video / c.plain);
    EXPECT_EQ(r.Text(std::string(kVideo) + "/DoubleBtnGetMoney"), times) << "the multiplier that pays";
    EXPECT_EQ(r.Text(std::string(kVideo) + "/MoneyDoubleGetMoney"), "领取" + times);
    const engine::Ref<game::UIManager> board(r.board());
    const int stones = r.data().StonesAmount;
    const mpz_class had = r.data().CoinsAmount;
    r.board()->LevelNum = 3;  // the win's advance, not flushed by the win
    ASSERT_TRUE(r.Tap(kPlain));
    r.Frames(1);
    EXPECT_FALSE(board) << "the claim reloads the game scene";
    EXPECT_EQ(r.Pref("stonesAmountMerge"), stones + c.plain);
    EXPECT_EQ(r.Pref("LevelNum_Key"), 3) << "the level reached, stored with the payment";
    EXPECT_EQ(r.PrefText("coinsAmountMerge"), mpz_class(had + coins).get_str());
    if (c.boss) EXPECT_TRUE(r.Events("gt_get_coins").empty());
    else EXPECT_EQ(r.Params("gt_get_coins", "coin_num"), std::vector<std::string>{std::to_string(2 + c.perfect)});
  }
}

TEST(Settlement, TheVideoClaimPaysItsLabelOnlyOnTheReward) {
  const Case& c = kCases[2];
  for (const char* video : {"reward", "close", "fail"}) {
    SCOPED_TRACE(video);
    ScreenRun r(2, EarningBoard(), Video(video));
    ASSERT_TRUE(r.Start());
    WinAs(r, c);
    const mpz_class coins = game::DataCtrl::Instance().GetMergeCoinIncome() * 7;
    const engine::Ref<game::UIManager> board(r.board());
    const int stones = r.data().StonesAmount;
    const mpz_class had = r.data().CoinsAmount;
    ASSERT_TRUE(r.Tap(kVideo));
    r.Seconds(1);
    EXPECT_EQ(r.game->SdkCalls("ShowRewardAd")[0].args, std::vector<std::string>{"109"});
    if (std::string(video) == "reward") {
      EXPECT_FALSE(board);
      EXPECT_EQ(r.Pref("stonesAmountMerge"), stones + c.video);
      EXPECT_EQ(r.PrefText("coinsAmountMerge"), mpz_class(had + coins).get_str()) << "the coins are not multiplied";
      EXPECT_EQ(r.Pref("doubleAdsAmount"), 1);
      EXPECT_EQ(r.Events("goldDouble").size(), 1u);
      EXPECT_EQ(r.Params("gt_get_coins", "coin_type"), std::vector<std::string>{"钻石四倍"});
    } else {
      // No reward: nothing paid, the panel open for the plain claim.
      ASSERT_TRUE(board);
      EXPECT_EQ(r.data().StonesAmount, stones);
      ASSERT_TRUE(r.Tap(kPlain));
      r.Frames(1);
      EXPECT_EQ(r.Pref("stonesAmountMerge"), stones + c.plain);
    }
  }
}

TEST(Settlement, ASecondClaimInTheSameFramePaysNothing) {
  const Case& c = kCases[1];
  ScreenRun r(2, EarningBoard(), Video("reward"));
  ASSERT_TRUE(r.Start());
  WinAs(r, c);
  game::UIManager* b = r.board();
  const int stones = r.data().StonesAmount;
  b->GetMoney();
  b->GetMoney();
  b->DoubleMoneyLV();
  r.Frames(1);
  EXPECT_EQ(r.Pref("stonesAmountMerge"), stones + c.plain);
  EXPECT_EQ(r.Pref("doubleAdsAmount"), 0);
}

TEST(Settlement, AVideoRewardAfterThePlainClaimPaysNothing) {
  const Case& c = kCases[0];
  ScreenRun r(2, EarningBoard(), Video("reward", 2));
  ASSERT_TRUE(r.Start());
  WinAs(r, c);
  const int stones = r.data().StonesAmount;
  ASSERT_TRUE(r.Tap(kVideo));
  ASSERT_TRUE(r.Tap(kPlain));  // the buttons stay usable while the video is pending
  r.Seconds(4);
  EXPECT_EQ(r.Pref("stonesAmountMerge"), stones + c.plain) << "one claim per settlement";
  EXPECT_EQ(r.Pref("doubleAdsAmount"), 0);
}

TEST(Settlement, ARunWithoutCoinsPaysNoCoinsButTheDiamonds) {
  ScreenRun r(2, EarningBoard());
  ASSERT_TRUE(r.Start());
  ASSERT_TRUE(r.Win());
  EXPECT_EQ(r.board()->DropCubeNum, 0);
  const int stones = r.data().StonesAmount;
  const std::string coins = r.data().CoinsAmount.get_str();
  const int pays = r.board()->PlainClaimStones();
  EXPECT_GE(pays, 2);
  ASSERT_TRUE(r.Tap(kPlain));
  r.Frames(1);
  EXPECT_EQ(r.PrefText("coinsAmountMerge"), coins);
  EXPECT_EQ(r.Pref("stonesAmountMerge"), stones + pays);
}

TEST(Settlement, TheBestStreakIsKept) {
  const struct {
    int streak, best, kept;
  } cases[] = {{4, 3, 4}, {3, 3, 3}, {2, 5, 5}};
  for (const auto& c : cases) {
    ScreenRun r(2, {{"PassLVrecord", c.streak}, {"SumPassLVrecord", c.best}});
    ASSERT_TRUE(r.ok);
    r.board()->ShowSumScore();
    EXPECT_EQ(r.Pref("SumPassLVrecord"), c.kept);
  }
}

}  // namespace
