// The merge board's boost pop-ups on the real game scene: the airdrop, the
// speed-up, automatic merging and the no-coins pop-up, their payments, their
// videos and one payment per showing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeNoMoreCoins.h"
#include "game/merge/MergeSpeedup.h"
#include "game/merge/MergeUFO.h"
#include "game/merge/MergeUFODrop.h"
#include "tests/merge/popup_fixture.h"

namespace {

using game::DataCtrl;
using game::MergeDataCtrl;
using merge_test::BoardGame;
using merge_test::GuideDone;
using merge_test::kAuto;
using merge_test::kBoard;
using merge_test::kNoCoins;
using merge_test::kSpeedup;
using merge_test::kToast;
using merge_test::kUFODrop;

game::MergeUFODrop& Airdrop() { return *merge_test::Component<game::MergeUFODrop>(kUFODrop); }

// Opens the airdrop pop-up on the offer `index` (0 income, 1 discount): the
// draw is r in 0..99, the discount from 70 on, so the seed is searched.
void ShowAirdrop(BoardGame& b, int index) {
  game::MergeUFODrop* drop = b.board().ufoObj->GetComponent<game::MergeUFO>()->ufoObj->GetComponent<game::MergeUFODrop>();
  for (uint64_t seed = 1; seed < 1000; ++seed) {
    engine::Random::InitState(seed);
    if ((engine::Random::Range(0, 100) >= 70 ? 1 : 0) != index) continue;
    engine::Random::InitState(seed);
    drop->ShowUFODrop();
    return;
  }
  FAIL() << "no seed draws offer " << index;
}

// About 70 % of the airdrops offer the income multiplier, 30 % the discount.
TEST(MergeAirdropPopup, SeventyThirtyOverSeeds) {
  BoardGame b(GuideDone(5));
  game::MergeUFODrop* drop = b.board().ufoObj->GetComponent<game::MergeUFO>()->ufoObj->GetComponent<game::MergeUFODrop>();
  int discounts = 0;
  const int n = 2000;
  for (int seed = 1; seed <= n; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed) * 7919);
    drop->ShowUFODrop();
    discounts += drop->index;
    drop->OnBtnClose();
  }
  EXPECT_NEAR(discounts, 600, 80);
}

// The two offers as the table's rows describe them: "x2", and the localized
// discount, a line break and 30 % for a = 7; the button touched opens the
// pop-up and lands.
TEST(MergeAirdropPopup, TheOffersAndTheirTexts) {
  BoardGame b(GuideDone(5));
  DataCtrl& d = DataCtrl::Instance();
  b.board().ShowUFO(true);
  ASSERT_TRUE(b.Active(kBoard + "/UFO"));
  ASSERT_TRUE(b.finger().Tap(kBoard + "/UFO"));
  EXPECT_FALSE(b.Active(kBoard + "/UFO"));
  ASSERT_TRUE(b.Active(kUFODrop));
  EXPECT_EQ(b.TextOf(kUFODrop + "/BtnBuy/Text"), "20");
  EXPECT_EQ(b.TextOf(kUFODrop + "/Box/TitleText"), d.LocalizationData.congratulations);
  struct Case {
    int index;
    std::string rate, desc, sprite;
  };
  const Case cases[] = {{0, "x2", "收益×2 持续60秒", "merge_reward_income"},
                        {1, d.LocalizationData.discount + "\n30%", "价格7折 持续60秒", "merge_reward_discount"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ShowAirdrop(b, c.index);
    EXPECT_EQ(Airdrop().index, c.index);
    EXPECT_EQ(b.TextOf(kUFODrop + "/Box/RateText"), c.rate);
    EXPECT_EQ(b.TextOf(kUFODrop + "/Box/DescText"), c.desc);
    EXPECT_EQ(merge_test::SpriteOf(kUFODrop + "/Box/ImageReward"), c.sprite);
    EXPECT_EQ(Airdrop().sArray, (std::vector<std::string>{c.index == 0 ? "2" : "7", "60"}));
    ASSERT_TRUE(b.finger().Tap(kUFODrop + "/BtnClose"));
    EXPECT_FALSE(b.Active(kUFODrop));
  }
}

// Stones: the income offer sets the multiplier and adds its seconds (a second
// one adds again and replaces the factor), the discount offer sets the price
// factor 0.7 (the quick-buy label at 70 %); stones equal to the price leave
// 0; short stones buy nothing. Each spend sends its fixed method text.
TEST(MergeAirdropPopup, BoughtForStones) {
  BoardGame b(GuideDone(5).Int("stonesAmountMerge", 60));
  DataCtrl& d = DataCtrl::Instance();
  MergeDataCtrl& m = *MergeDataCtrl::Instance;
  const std::string quickCost = b.TextOf(kBoard + "/BtnQuickBuy/QuickCostText");
  for (int i = 1; i <= 2; ++i) {
    ShowAirdrop(b, 0);
    ASSERT_TRUE(b.finger().Tap(kUFODrop + "/BtnBuy"));
    EXPECT_FALSE(b.Active(kUFODrop));
    EXPECT_EQ(m.incomeSpeedUpBuff, 2);
    EXPECT_FLOAT_EQ(m.incomeSpeedUpTimeCount, 60.0f * static_cast<float>(i));
    EXPECT_TRUE(m.isIncomeSpeedUp);
  }
  EXPECT_EQ(d.GetBuffIncome(), 200);
  ShowAirdrop(b, 1);
  ASSERT_TRUE(b.finger().Tap(kUFODrop + "/BtnBuy"));
  EXPECT_FLOAT_EQ(m.discountSpeedUpBuff, 0.7f);
  EXPECT_FLOAT_EQ(m.discountSpeedUpTimeCount, 60.0f);
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 0);
  const mpz_class full(quickCost);
  EXPECT_EQ(b.TextOf(kBoard + "/BtnQuickBuy/QuickCostText"), mpz_class(full * 70 / 100).get_str());
  const auto spent = b.Events("gt_cost_coins");
  ASSERT_EQ(spent.size(), 3u);
  EXPECT_EQ(spent[0].params.at("method"), "60秒5倍收益空投");
  EXPECT_EQ(spent[2].params.at("method"), "七折空投");
  EXPECT_EQ(spent[2].params.at("coin_left"), "0");
  ShowAirdrop(b, 0);
  ASSERT_TRUE(b.finger().Tap(kUFODrop + "/BtnBuy"));
  EXPECT_EQ(b.TextOf(kToast), d.LocalizationData.stonesNotEnough);
  EXPECT_TRUE(b.Active(kUFODrop));
  EXPECT_FLOAT_EQ(m.incomeSpeedUpTimeCount, 120.0f);
}

// The video grants the drawn boost once it reported showing (placements 120
// and 119), sends no spend event; a stone purchase while it is pending, or a
// close, leaves the late video nothing to pay.
TEST(MergeAirdropPopup, VideosAndOnePaymentPerShowing) {
  struct Case {
    const char* name;
    int index;
    const char* video;
    std::string before;  // what the player does while the video is pending
    float seconds;       // the boost's seconds afterwards
    int stonesSpent;
  };
  const Case cases[] = {
      {"income video", 0, "reward", "", 60, 0},
      {"discount video closed after showing", 1, "close", "", 60, 0},
      {"failed video", 0, "fail", "", 0, 0},
      {"stones while the video is pending", 0, "reward", "/BtnBuy", 60, 20},
      {"closed while the video is pending", 1, "reward", "/BtnClose", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestGameOptions o;
    o.video = c.video;
    o.videoDelay = c.before.empty() ? 0 : 2;
    BoardGame b(GuideDone(5).Int("stonesAmountMerge", 50), o);
    MergeDataCtrl& m = *MergeDataCtrl::Instance;
    ShowAirdrop(b, c.index);
    ASSERT_TRUE(b.finger().Tap(kUFODrop + "/BtnDouble"));
    if (!c.before.empty()) {
      ASSERT_TRUE(b.finger().Tap(kUFODrop + c.before));
    }
    b.game().RunSeconds(3);
    const float left = c.index == 0 ? m.incomeSpeedUpTimeCount : m.discountSpeedUpTimeCount;
    if (c.seconds == 0) {
      EXPECT_FLOAT_EQ(left, 0);
    } else {
      EXPECT_NEAR(left, c.seconds, 3.5);  // the tick counts down meanwhile
    }
    EXPECT_EQ(b.game().PrefInt("stonesAmountMerge", 50), 50 - c.stonesSpent);
    const auto shows = b.game().SdkCalls("ShowRewardAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args.at(0), c.index == 0 ? "120" : "119");
    EXPECT_EQ(b.Events("gt_ad_request").at(0).params.at("ad_position"), c.index == 0 ? "ufo收益加倍" : "ufo折扣加倍");
    EXPECT_EQ(b.Events("gt_cost_coins").size(), c.stonesSpent ? 1u : 0u);
  }
}

// The speed-up pop-up shows the offer in force and follows the limited offer
// in place: x5, 50 stones, green and the effect while it shows; x2, 30,
// white once it ends.
TEST(MergeSpeedupPopup, TheOfferInForceSwitchesInPlace) {
  BoardGame b(GuideDone(3));
  DataCtrl& d = DataCtrl::Instance();
  auto* popup = b.board().speedUpObj->GetComponent<game::MergeSpeedup>();
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnSpeedUp"));
  ASSERT_TRUE(b.Active(kSpeedup));
  EXPECT_FALSE(b.Active(kBoard + "/ParticleStage"));
  struct Look {
    std::string rate, stones;
    engine::Color bg;
    bool effect;
  };
  auto expect = [&](const Look& l) {
    EXPECT_EQ(b.TextOf(kSpeedup + "/Box/RateText"), l.rate);
    EXPECT_EQ(b.TextOf(kSpeedup + "/BtnBuy/Text"), l.stones);
    EXPECT_EQ(popup->bg->color, l.bg);
    EXPECT_EQ(b.Active(kSpeedup + "/Box/Particle"), l.effect);
  };
  expect({"x2", "30", engine::Color::white(), false});
  EXPECT_EQ(b.TextOf(kSpeedup + "/Box/TimeText"), "持续120秒");
  EXPECT_EQ(b.TextOf(kSpeedup + "/Box/TitleText"), d.LocalizationData.incomeSpeedup);
  b.board().ShowSpeedUpExtra();
  expect({"x5", "50", engine::Color::green(), true});
  EXPECT_EQ(b.TextOf(kSpeedup + "/Box/DescText"), "限时收益速度×5");
  b.board().ResetSpeedUpExtra();
  expect({"x2", "30", engine::Color::white(), false});
  EXPECT_EQ(b.TextOf(kSpeedup + "/Box/DescText"), "收益速度×2");
  ASSERT_TRUE(b.finger().Tap(kSpeedup + "/BtnClose"));
  EXPECT_FALSE(b.Active(kSpeedup));
  EXPECT_TRUE(b.Active(kBoard + "/ParticleStage"));
}

// Stones buy the offer in force: its rate replaces a running one (also a
// higher one) and its time adds up; short stones buy nothing.
TEST(MergeSpeedupPopup, BoughtForStones) {
  BoardGame b(GuideDone(3).Int("stonesAmountMerge", 100));
  MergeDataCtrl& m = *MergeDataCtrl::Instance;
  b.board().ShowSpeedUpExtra();
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnSpeedUp"));
  ASSERT_TRUE(b.finger().Tap(kSpeedup + "/BtnBuy"));
  EXPECT_EQ(m.speedUpBuff, 5);
  EXPECT_FLOAT_EQ(m.speedUpTimeCount, 120);
  EXPECT_TRUE(m.isSpeedUp);
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 50);
  b.board().ResetSpeedUpExtra();
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnSpeedUp"));
  ASSERT_TRUE(b.finger().Tap(kSpeedup + "/BtnBuy"));
  EXPECT_EQ(m.speedUpBuff, 2);
  EXPECT_FLOAT_EQ(m.speedUpTimeCount, 240);
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 20);
  const auto spent = b.Events("gt_cost_coins");
  ASSERT_EQ(spent.size(), 2u);
  EXPECT_EQ(spent[0].params.at("method"), "商店加速");
  EXPECT_EQ(spent[0].params.at("coin_num"), "50");
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnSpeedUp"));
  ASSERT_TRUE(b.finger().Tap(kSpeedup + "/BtnBuy"));
  EXPECT_EQ(b.TextOf(kToast), DataCtrl::Instance().LocalizationData.stonesNotEnough);
  EXPECT_FLOAT_EQ(m.speedUpTimeCount, 240);
}

// The video (placement 123) grants the offer shown when it was asked for,
// also once the limited offer has ended; stones while it is pending pay the
// showing, and the late video nothing more.
TEST(MergeSpeedupPopup, TheVideoGrantsTheOfferOfItsRequest) {
  struct Case {
    const char* name;
    bool stonesMeanwhile;
    int rate;
    float seconds;
  };
  for (const Case& c : {Case{"the limited offer ends meanwhile", false, 5, 120},
                        Case{"stones while the video is pending", true, 2, 120}}) {
    SCOPED_TRACE(c.name);
    testsupport::TestGameOptions o;
    o.videoDelay = 2;
    BoardGame b(GuideDone(3).Int("stonesAmountMerge", 100), o);
    MergeDataCtrl& m = *MergeDataCtrl::Instance;
    b.board().ShowSpeedUpExtra();
    ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnSpeedUp"));
    ASSERT_TRUE(b.finger().Tap(kSpeedup + "/BtnFreeBuy"));
    b.board().ResetSpeedUpExtra();
    EXPECT_EQ(b.TextOf(kSpeedup + "/Box/RateText"), "x2");
    if (c.stonesMeanwhile) {
      ASSERT_TRUE(b.finger().Tap(kSpeedup + "/BtnBuy"));
    }
    b.game().RunSeconds(3);
    EXPECT_EQ(m.speedUpBuff, c.rate);
    EXPECT_NEAR(m.speedUpTimeCount, c.seconds, 3);
    EXPECT_FALSE(b.Active(kSpeedup));
    EXPECT_EQ(b.game().SdkCalls("ShowRewardAd").at(0).args.at(0), "123");
    EXPECT_EQ(b.Events("gt_ad_request").at(0).params.at("ad_position"), "加速收益");
    EXPECT_EQ(b.Events("gt_ad_send").size(), 1u);
  }
}

// Each auto-merge video buys 300 s, adding up; the first step comes a whole
// step after the start, and a video while merging runs leaves the step timer.
TEST(MergeAutoPopup, VideosAddTimeAndKeepTheStepTimer) {
  BoardGame b(GuideDone(3));
  MergeDataCtrl& m = *MergeDataCtrl::Instance;
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnAutoMerge"));
  ASSERT_TRUE(b.Active(kAuto));
  EXPECT_EQ(b.TextOf(kAuto + "/Box/Desc"), "每2秒自动合成一次，持续300秒");
  // Quarter seconds tell a reset step timer from one the tick moved on.
  auto quarters = [&m] { return m.autoMergeTimePassed - std::floor(m.autoMergeTimePassed); };
  m.autoMergeTimePassed = 0.5f;
  ASSERT_TRUE(b.finger().Tap(kAuto + "/BtnFreeBuy"));
  b.Frames(5);
  EXPECT_FALSE(b.Active(kAuto));
  EXPECT_TRUE(m.isAutoMerge);
  EXPECT_FLOAT_EQ(quarters(), 0);
  EXPECT_NEAR(m.autoMergeTimeCount, 300, 1);
  m.autoMergeTimePassed = 0.25f;
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnAutoMerge"));
  ASSERT_TRUE(b.finger().Tap(kAuto + "/BtnFreeBuy"));
  b.Frames(5);
  EXPECT_FLOAT_EQ(quarters(), 0.25f);
  EXPECT_NEAR(m.autoMergeTimeCount, 600, 1);
  const std::string shown = b.TextOf(kBoard + "/BtnAutoMerge/AutoMergeTimeText");
  EXPECT_TRUE(shown == "10:00" || shown == "09:59") << shown;
  const auto shows = b.game().SdkCalls("ShowRewardAd");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[1].args.at(0), "123");
}

// No coins, item mode: the quick buy's weapon for the table's stone cost,
// stored with its slot in one flush; a board that filled up meanwhile keeps
// the stones; the video on a full board places nothing and closes.
TEST(MergeNoMoreCoinsPopup, ItemMode) {
  merge_test::Save s = GuideDone(3).Coins("10").Int("stonesAmountMerge", 40);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, slot < 2 ? 0 : 3);
  BoardGame b(s);
  DataCtrl& d = DataCtrl::Instance();
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnQuickBuy"));
  ASSERT_TRUE(b.Active(kNoCoins));
  EXPECT_TRUE(b.Active(kNoCoins + "/ItemObject"));
  EXPECT_FALSE(b.Active(kNoCoins + "/CoinsObject"));
  EXPECT_EQ(b.TextOf(kNoCoins + "/ItemObject/BtnBuy/Text"), "15");
  EXPECT_EQ(b.TextOf(kNoCoins + "/ItemObject/CharDescText"), "LV:1  " + d.AmmoLists[0].nameCn);
  const size_t saves = b.Saves();
  ASSERT_TRUE(b.finger().Tap(kNoCoins + "/ItemObject/BtnBuy"));
  EXPECT_EQ(b.Saves() - saves, 1u);
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 25);
  EXPECT_EQ(b.Code(0) + b.Code(1), 1);  // one empty slot left
  EXPECT_FALSE(b.Active(kNoCoins));
  EXPECT_TRUE(b.Events("gt_cost_coins").empty());
  // Open again, then the last slot fills.
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnQuickBuy"));
  ASSERT_TRUE(b.Active(kNoCoins));
  b.board().ShowOneItem(b.Code(0) == 0 ? 0 : 1, 2);
  const std::vector<int> full = b.Codes();
  ASSERT_TRUE(b.finger().Tap(kNoCoins + "/ItemObject/BtnBuy"));
  EXPECT_EQ(b.TextOf(kToast), d.LocalizationData.buyNoMorePos);
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 25);
  EXPECT_TRUE(b.Active(kNoCoins));
  ASSERT_TRUE(b.finger().Tap(kNoCoins + "/BtnFreeBuy"));
  b.Frames(10);
  EXPECT_EQ(b.Codes(), full);
  EXPECT_FALSE(b.Active(kNoCoins));
  EXPECT_EQ(b.game().SdkCalls("ShowRewardAd").at(0).args.at(0), "124");
}

// Coins mode: the video pays three times the quick-buy price shown when the
// pop-up opened (a price changed meanwhile does not count); nothing else
// pays, and a failed video pays nothing.
TEST(MergeNoMoreCoinsPopup, CoinsMode) {
  for (const char* video : {"reward", "fail"}) {
    SCOPED_TRACE(video);
    testsupport::TestGameOptions o;
    o.video = video;
    o.videoDelay = 1;
    BoardGame b(GuideDone(3).Coins("10"), o);
    game::MergeNoMoreCoins* popup = b.board().noMoreCoinsObj->GetComponent<game::MergeNoMoreCoins>();
    popup->useItem = false;
    ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnQuickBuy"));
    ASSERT_TRUE(b.Active(kNoCoins + "/CoinsObject"));
    EXPECT_FALSE(b.Active(kNoCoins + "/ItemObject"));
    EXPECT_EQ(b.TextOf(kNoCoins + "/CoinsObject/AmountText"), "X300");
    ASSERT_TRUE(b.finger().Tap(kNoCoins + "/BtnFreeBuy"));
    b.board().quickBuyCost = 1000;  // the price moves on meanwhile
    b.game().RunSeconds(2);
    const bool paid = std::string(video) == "reward";
    EXPECT_EQ(b.game().PrefString("coinsAmountMerge", "10"), paid ? "310" : "10");
    EXPECT_EQ(b.Active(kNoCoins), !paid);
  }
}

}  // namespace
