// The merge shop on the real game scene: the weapon rows' states and prices,
// their purchases, the lists built over frames, and the buff cards.
#include <gtest/gtest.h>

#include "engine/objects.h"
#include "engine/transform.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeStore.h"
#include "game/merge/MergeStoreBuffItem.h"
#include "game/merge/MergeStoreItem.h"
#include "tests/merge/popup_fixture.h"

namespace {

using game::DataCtrl;
using game::MergeBuffType;
using game::MergeStoreItem;
using merge_test::BoardGame;
using merge_test::Card;
using merge_test::GuideDone;
using merge_test::kBoard;
using merge_test::kStore;
using merge_test::kToast;
using merge_test::Row;

// Rows of the weapon list and cards of the buff list (also while the shop is closed).
int Rows(BoardGame& b) {
  return b.board().storeObj->GetComponent<game::MergeStore>()->scrollCharParent->childCount();
}
int Cards(BoardGame& b) {
  return b.board().storeObj->GetComponent<game::MergeStore>()->scrollBuffParent->childCount();
}

// Opens the shop and runs frames until its weapon list is built.
void OpenShop(BoardGame& b) {
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnStore"));
  b.Frames(20);
  ASSERT_EQ(Rows(b), DataCtrl::Instance().MergeLevelTotalCount);
}

// (200 - p) / 100 x stoneCost in single precision, halves to the even
// neighbour: a discount (p below 100) raises the stone price.
TEST(MergeShopStonePrice, HalvesToEvenAndADiscountRaisesIt) {
  struct Case {
    int stoneCost;
    float p;
    int price;
  };
  const Case cases[] = {{3, 50, 4}, {5, 50, 8}, {20, 100, 20}, {20, 90, 22}, {25, 70, 32}, {35, 70, 46}, {0, 70, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(MergeStoreItem::StonePrice(c.stoneCost, c.p), c.price) << c.stoneCost << " at " << c.p;
}

// A row's state comes from row M - 1's unlock columns, first match: video,
// coins, stones, locked; a level above M shows "???" and the default icon
// whatever its state.
TEST(MergeShopRows, StatesByTheHighestLevel) {
  struct Case {
    int M;
    int level;
    const char* shown;  // the one button shown, or "LockedImage"
    std::string label;
    bool unknown;
  };
  const Case cases[] = {
      {2, 1, "BtnAds", "免费", false},     // row 1: coins 1, video 1
      {2, 2, "LockedImage", "", false},
      {2, 3, "LockedImage", "", true},
      {3, 1, "BtnCoins", "100", false},   // row 2: coins 1, video 2, stones 2
      {3, 2, "BtnStones", "20", false},
      {3, 3, "LockedImage", "", false},
      {3, 5, "LockedImage", "", true},
      {6, 4, "BtnCoins", "2.700K", false},  // row 5: coins 4, video 5, stones 5
      {6, 5, "BtnStones", "35", false},
  };
  for (int M : {2, 3, 6}) {
    BoardGame b(GuideDone(M));
    OpenShop(b);
    for (const Case& c : cases) {
      if (c.M != M) continue;
      SCOPED_TRACE("M " + std::to_string(c.M) + ", level " + std::to_string(c.level));
      const std::string row = Row(c.level);
      for (const char* part : {"BtnAds", "BtnCoins", "BtnStones", "LockedImage"})
        EXPECT_EQ(b.Active(row + "/" + part), std::string(part) == c.shown) << part;
      if (!c.label.empty()) {
        EXPECT_EQ(b.TextOf(row + "/" + c.shown + "/Text"), c.label);
      }
      EXPECT_EQ(b.TextOf(row + "/DescText"), "LV:" + std::to_string(c.level) + " " +
                                                 DataCtrl::Instance().AmmoLists[c.level - 1].nameCn);
      EXPECT_EQ(b.TextOf(row + "/IncomeText").rfind(std::string("???") + "/", 0) == 0, c.unknown)
          << b.TextOf(row + "/IncomeText");
      EXPECT_EQ(merge_test::SpriteOf(row + "/ItemImage") == "merge_unknown_weapon", c.unknown);
    }
  }
}

// The weapon list is built two rows a frame from the shop's opening; a
// reopening refreshes every row in its own frame (a higher level merged
// meanwhile shows at once), and a list whose building a close cut short goes
// on where it stopped.
TEST(MergeShopRows, BuiltTwoAFrameRefreshedOnReopeningAndFinishedAfterACutShortBuild) {
  BoardGame b(GuideDone(3).Slot(1, 3).Slot(2, 3));
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnStore"));  // the tap's frame builds the first two
  EXPECT_EQ(Rows(b), 2);
  b.Frames(2);
  EXPECT_EQ(Rows(b), 6);
  ASSERT_TRUE(b.finger().Tap(kStore + "/BtnClose"));
  b.Frames(3);
  EXPECT_EQ(Rows(b), 8);  // the close's frame ended the building
  EXPECT_TRUE(b.Active(kBoard + "/ParticleStage"));
  b.Drag(1, 2);  // M = 4
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergeNewLevel/BtnGet"));
  ASSERT_TRUE(b.finger().Tap(kBoard + "/BtnStore"));
  EXPECT_TRUE(b.Active(Row(2) + "/BtnCoins"));  // row 3: coins 2
  EXPECT_TRUE(b.Active(Row(3) + "/BtnStones"));
  b.Frames(15);
  EXPECT_EQ(Rows(b), 30);
  for (int L = 1; L <= 30; ++L) EXPECT_NE(engine::Find(Row(L)), nullptr) << L;
}

// Coin rows charge the price they show, then show the next one; a row's
// stone purchase charges its price and stores the stones with the weapon's
// slot in one flush; a full board or short stones keep both balances.
merge_test::Save EmptyBoard(int M) {
  merge_test::Save s = GuideDone(M);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, 0);
  return s;
}

TEST(MergeShopRows, PurchasesChargeWhatTheRowShows) {
  BoardGame b(EmptyBoard(3).Int("stonesAmountMerge", 100));
  DataCtrl& d = DataCtrl::Instance();
  OpenShop(b);
  mpz_class coins = d.CoinsAmount;
  for (const char* price : {"100", "115", "132", "152"}) {
    SCOPED_TRACE(price);
    EXPECT_EQ(b.TextOf(Row(1) + "/BtnCoins/Text"), price);
    ASSERT_TRUE(b.finger().Tap(Row(1) + "/BtnCoins"));
    coins -= mpz_class(price);
    EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), coins.get_str());
  }
  EXPECT_EQ(b.game().PrefInt("MergeBuyTimes1"), 4);
  const auto spent = b.Events("gt_cost_coins");
  ASSERT_EQ(spent.size(), 4u);
  EXPECT_EQ(spent[0].params.at("method"), "商店购买");
  // The stone row at 20: the stones and the slot in one flush.
  const size_t saves = b.Saves();
  ASSERT_TRUE(b.finger().Tap(Row(2) + "/BtnStones"));
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 80);
  EXPECT_EQ(b.Saves() - saves, 1u);
  int level2 = 0;
  for (int code : b.Codes()) level2 += code == 2;
  EXPECT_EQ(level2, 1);
  const auto stones = b.Events("gt_cost_coins");
  ASSERT_EQ(stones.size(), 5u);
  EXPECT_EQ(stones[4].params.at("coin_type"), "钻石");
  EXPECT_EQ(stones[4].params.at("coin_num"), "20");
  EXPECT_EQ(stones[4].params.at("coin_left"), "80");
  EXPECT_EQ(b.Events("gt_get_item").back().params.at("method"), "合成商店钻石购买");
  // A full board: both balances kept.
  for (int slot = 0; slot < 12; ++slot)
    if (b.Code(slot) == 0) b.board().ShowOneItem(slot, 1);
  const std::vector<int> codes = b.Codes();
  ASSERT_TRUE(b.finger().Tap(Row(2) + "/BtnStones"));
  EXPECT_EQ(b.TextOf(kToast), d.LocalizationData.buyNoMorePos);
  ASSERT_TRUE(b.finger().Tap(Row(1) + "/BtnCoins"));
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 80);
  EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), coins.get_str());
  EXPECT_EQ(b.Codes(), codes);
}

TEST(MergeShopRows, ShortBalancesBuyNothing) {
  struct Case {
    const char* name;
    merge_test::Save save;
    std::string button;
    std::string toast;
  };
  const Case cases[] = {
      {"coins below the price", EmptyBoard(3).Coins("99"), Row(1) + "/BtnCoins", "金币不足"},
      {"stones below the price", EmptyBoard(3).Int("stonesAmountMerge", 19), Row(2) + "/BtnStones", "钻石不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGame b(c.save);
    OpenShop(b);
    const size_t saves = b.Saves();
    ASSERT_TRUE(b.finger().Tap(c.button));
    EXPECT_EQ(b.TextOf(kToast), c.toast);
    EXPECT_EQ(b.Saves(), saves);
    EXPECT_EQ(b.Codes(), std::vector<int>(12, 0));
  }
}

// The video row gives its weapon free once the video reported showing, and
// stays a video row; a failed video gives nothing.
TEST(MergeShopRows, TheVideoRow) {
  for (const char* video : {"reward", "close", "fail"}) {
    SCOPED_TRACE(video);
    testsupport::TestGameOptions o;
    o.video = video;
    BoardGame b(EmptyBoard(2), o);
    OpenShop(b);
    const mpz_class coins = DataCtrl::Instance().CoinsAmount;
    ASSERT_TRUE(b.finger().Tap(Row(1) + "/BtnAds"));
    b.Frames(10);
    int level1 = 0;
    for (int code : b.Codes()) level1 += code == 1;
    EXPECT_EQ(level1, std::string(video) == "fail" ? 0 : 1);
    EXPECT_EQ(DataCtrl::Instance().CoinsAmount, coins);
    EXPECT_TRUE(b.Active(Row(1) + "/BtnAds"));
    const auto shows = b.game().SdkCalls("ShowRewardAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args.at(0), "118");
    const auto requests = b.Events("gt_ad_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params.at("ad_position"), "购买角色");
    EXPECT_EQ(requests[0].params.at("ad_reason"), "合成商店");
  }
}

// Card i of a kind reads row i (income), I + i (discount), I + D + i (speed).
TEST(MergeBuffCards, RowsPerKind) {
  BoardGame b(GuideDone(3));
  struct Case {
    MergeBuffType type;
    int index;
    int buffId;  // 0: no row
    int buffRate;
  };
  const Case cases[] = {
      {MergeBuffType::INCOME, 0, 1, 10},   {MergeBuffType::INCOME, 9, 1, 100}, {MergeBuffType::DISCOUNT, 0, 2, 3},
      {MergeBuffType::DISCOUNT, 9, 2, 30}, {MergeBuffType::SPEED, 0, 3, 5},    {MergeBuffType::SPEED, 9, 3, 50},
      {MergeBuffType::INCOME, 10, 0, 0},   {MergeBuffType::SPEED, 10, 0, 0},   {MergeBuffType::DISCOUNT, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const game::MergeBuffList* row = game::MergeStoreBuffItem::Row(c.index, c.type);
    SCOPED_TRACE(game::MergeStoreBuffItem::KindName(c.type) + std::to_string(c.index));
    if (c.buffId == 0) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->buffId, c.buffId);
    EXPECT_EQ(row->buffRate, c.buffRate);
    EXPECT_EQ(row->buffLevel, c.index + 1);
  }
}

// The buff list is built the first time its tab opens, a frame's wait after
// every three cards, each kind from its bought level: a fully bought kind has
// no card; only each kind's first card is buyable.
TEST(MergeBuffCards, ListedFromTheBoughtLevels) {
  BoardGame b(GuideDone(3).Int("MergeBuffIncomeLevel", 10).Int("MergeBuffDiscountLevel", 3));
  OpenShop(b);
  const std::string content = kStore + "/BuffList/Content";
  ASSERT_TRUE(b.finger().Tap(kStore + "/BtnDiscount"));
  EXPECT_TRUE(b.Active(content));
  EXPECT_FALSE(b.Active(kStore + "/CharList"));
  EXPECT_TRUE(b.Active(kStore + "/BtnDiscount/Selected"));
  EXPECT_FALSE(b.Active(kStore + "/BtnChar/Selected"));
  EXPECT_EQ(Cards(b), 6);  // passes of two cards: the first wait at six
  b.Frames(10);
  EXPECT_EQ(Cards(b), 17);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(engine::Find(Card("Income" + std::to_string(n))), nullptr);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(engine::Find(Card("Discount" + std::to_string(n))), nullptr);
  EXPECT_TRUE(b.Active(Card("Discount4") + "/BtnCoins"));
  EXPECT_EQ(b.TextOf(Card("Discount4") + "/BtnCoins/Text"), "80");
  EXPECT_EQ(b.TextOf(Card("Discount4") + "/LvText"), "LV:4  " + DataCtrl::Instance().LocalizationData.discountCard);
  EXPECT_EQ(b.TextOf(Card("Discount4") + "/DescText"), "价格折扣12%");
  EXPECT_FALSE(b.Active(Card("Discount5") + "/BtnCoins"));
  EXPECT_TRUE(b.Active(Card("Discount5") + "/LockedImage"));
  EXPECT_TRUE(b.Active(Card("Speed1") + "/BtnCoins"));
  EXPECT_EQ(merge_test::SpriteOf(Card("Speed1") + "/BuffImage"), "merge_buff_speed");
  // The cards are not built again.
  ASSERT_TRUE(b.finger().Tap(kStore + "/BtnChar"));
  ASSERT_TRUE(b.finger().Tap(kStore + "/BtnDiscount"));
  b.Frames(3);
  EXPECT_EQ(Cards(b), 17);
}

// Buying a card takes its stones and stores the kind's level with them in
// one flush; the board's buff text and payouts follow; the card leaves and
// the kind's next card becomes buyable; the last card leaves none of its
// kind; short stones buy nothing.
TEST(MergeBuffCards, BuyingACard) {
  BoardGame b(GuideDone(3).Int("stonesAmountMerge", 100).Int("MergeBuffSpeedLevel", 9));
  DataCtrl& d = DataCtrl::Instance();
  OpenShop(b);
  ASSERT_TRUE(b.finger().Tap(kStore + "/BtnDiscount"));
  b.Frames(12);
  ASSERT_NE(engine::Find(Card("Income1")), nullptr);
  size_t saves = b.Saves();
  ASSERT_TRUE(b.finger().Tap(Card("Income1") + "/BtnCoins"));
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 80);
  EXPECT_EQ(b.game().PrefInt("MergeBuffIncomeLevel"), 1);
  EXPECT_EQ(b.Saves() - saves, 1u);
  EXPECT_EQ(d.GetBuffIncome(), 110);
  EXPECT_EQ(b.TextOf(kBoard + "/BuffIncomeText"), d.LocalizationData.income + "110%");
  EXPECT_EQ(engine::Find(Card("Income1")), nullptr);
  EXPECT_TRUE(b.Active(Card("Income2") + "/BtnCoins"));
  EXPECT_EQ(b.TextOf(Card("Income2") + "/BtnCoins/Text"), "40");
  // The speed kind's last card, at 200: short stones first.
  saves = b.Saves();
  ASSERT_TRUE(b.finger().Tap(Card("Speed10") + "/BtnCoins"));
  EXPECT_EQ(b.TextOf(kToast), d.LocalizationData.stonesNotEnough);
  EXPECT_EQ(b.Saves(), saves);
  EXPECT_EQ(d.MergeBuffSpeedLevel, 9);
  game::UtilsCtrl::Instance->AddStones(200, true, false);
  ASSERT_TRUE(b.finger().Tap(Card("Speed10") + "/BtnCoins"));
  EXPECT_EQ(b.game().PrefInt("stonesAmountMerge"), 80);
  EXPECT_EQ(b.game().PrefInt("MergeBuffSpeedLevel"), 10);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(engine::Find(Card("Speed" + std::to_string(n))), nullptr);
  EXPECT_EQ(b.TextOf(kBoard + "/BuffSpeedUpText"), d.LocalizationData.speedup + "150%");
}

}  // namespace
