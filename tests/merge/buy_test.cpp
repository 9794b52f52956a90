// Purchases, gift boxes, the automatic-merge step and the idle hints of the
// merge board, on the real game scene.
#include <gtest/gtest.h>

#include "engine/objects.h"
#include "engine/tween.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeDropItem.h"
#include "game/merge/MergeItem.h"
#include "game/merge/MergeUtils.h"
#include "tests/merge/merge_fixture.h"
#include "tests/support/started_world.h"

namespace {

using game::DataCtrl;
using merge_test::BoardGame;
using merge_test::GuideDone;
using merge_test::kBoard;

const std::string kQuickBuy = kBoard + "/BtnQuickBuy";

merge_test::Save FullBoard(int M, int level) {
  merge_test::Save s = GuideDone(M);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, level);
  return s;
}

// Two buys at one price, then the level is chosen again and its price read:
// 100, 100, 132 (1.15^2 to two decimals). Each buy stores coins, count and
// slot with one flush.
TEST(MergeQuickBuy, TwoBuysAtOnePriceThenTheNextPrice) {
  BoardGame b(GuideDone(3));
  DataCtrl& d = DataCtrl::Instance();
  const char* prices[] = {"100", "100", "132"};
  mpz_class coins = d.CoinsAmount;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.TextOf(kQuickBuy + "/QuickCostText"), prices[i]);
    const size_t saves = b.Saves();
    ASSERT_TRUE(b.finger().Tap(kQuickBuy));
    coins -= mpz_class(prices[i]);
    EXPECT_EQ(d.CoinsAmount, coins);
    EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), coins.get_str());
    EXPECT_EQ(b.game().PrefInt("MergeBuyTimes1"), i + 1);
    EXPECT_EQ(b.Saves() - saves, 1u);
  }
  int weapons = 0;
  for (int code : b.Codes()) weapons += code == 1;
  EXPECT_EQ(weapons, 3);
  const auto spent = b.Events("gt_cost_coins");
  ASSERT_EQ(spent.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(spent[i].params.at("coin_num"), prices[i]);
    EXPECT_EQ(spent[i].params.at("method"), "商店快捷购买");
    EXPECT_EQ(spent[i].params.at("coin_type"), "金币");
  }
  EXPECT_EQ(spent[2].params.at("coin_left"), coins.get_str());
  const auto items = b.Events("gt_get_item");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].params.at("item_name"), "1");
  EXPECT_EQ(items[0].params.at("method"), "合成商店金币购买");
}

TEST(MergeQuickBuy, EqualCoinsFullBoardAndShortCoins) {
  struct Case {
    const char* name;
    merge_test::Save save;
    const char* coinsAfter;  // nullptr: nothing bought
    const char* toast;
  };
  const Case cases[] = {
      {"coins equal to the price leave 0", GuideDone(3).Coins("100"), "0", ""},
      {"a 30-digit balance is spent exactly", GuideDone(3).Coins("123456789012345678901234567890"),
       "123456789012345678901234567790", ""},
      {"a full board buys nothing", FullBoard(3, 2), nullptr, "没有空位了"},
      {"short coins buy nothing", GuideDone(3).Coins("99"), nullptr, "金币不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGame b(c.save);
    const std::string before = b.game().PrefString("coinsAmountMerge", "2000");
    const std::vector<int> codes = b.Codes();
    const size_t saves = b.Saves();
    ASSERT_TRUE(b.finger().Tap(kQuickBuy));
    if (c.coinsAfter) {
      EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), c.coinsAfter);
      EXPECT_EQ(b.game().PrefInt("MergeBuyTimes1"), 1);
    } else {
      EXPECT_EQ(b.game().PrefString("coinsAmountMerge", "2000"), before);
      EXPECT_EQ(b.Codes(), codes);
      EXPECT_EQ(b.Saves(), saves);
      EXPECT_FALSE(b.game().HasPref("MergeBuyTimes1"));
    }
    EXPECT_EQ(b.TextOf("Canvas/AllUIspecial/Msg/MsgText"), c.toast);
  }
}

// The guide's two first quick buys land in slots 1 and 2 and advance it
// (after a won first run; the guide lifts the button, so it is found by name).
TEST(MergeQuickBuy, TheGuidesBuysGoToSlotsOneAndTwo) {
  merge_test::Save s;
  s.Int("UserGuideStep", 0).Int("MergeMaxLevel", 1).Int("currentLevel", 2);
  BoardGame b(s);
  ASSERT_TRUE(b.finger().Tap("BtnQuickBuy"));
  EXPECT_EQ(b.Code(1), 1);
  EXPECT_EQ(b.game().PrefInt("UserGuideStep"), 1);
  ASSERT_TRUE(b.finger().Tap("BtnQuickBuy"));
  EXPECT_EQ(b.Code(2), 1);
  EXPECT_EQ(b.game().PrefInt("UserGuideStep"), 2);
  // The guide's merge then advances it once more and reaches level 2.
  b.Drag(1, 2);
  EXPECT_EQ(b.Code(2), 2);
  EXPECT_EQ(b.game().PrefInt("UserGuideStep"), 3);
  EXPECT_EQ(DataCtrl::Instance().MergeMaxLevel, 2);
}

// Boxes alternate small and big by the caller's count; with automatic
// merging on and two big boxes standing, every further box is small.
TEST(MergeBoxes, SmallAndBigAlternateUnlessTwoBigBoxesWaitDuringAutoMerge) {
  merge_test::Save s = GuideDone(5);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, 0);
  BoardGame b(s);
  game::MergeBase& board = b.board();
  auto kindOf = [](int code) { return code < -10000 ? 's' : code < -1000 ? 'b' : '?'; };
  std::string kinds;
  for (int times = 1; times <= 4; ++times) {
    ASSERT_TRUE(board.CreateOneDrop(times));
    for (int slot = 0; slot < 12; ++slot)
      if (b.Code(slot) < -1000 && !game::MergeUtils::Instance->mergeItemLists[slot]->activeSelf()) FAIL();
  }
  for (int code : b.Codes()) if (code < -1000) kinds += kindOf(code);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, "bbss");
  EXPECT_EQ(board.bigDropCount, 2);
  game::MergeDataCtrl::Instance->isAutoMerge = true;
  ASSERT_TRUE(board.CreateOneDrop(6));  // even, but two big boxes stand
  int small = 0;
  for (int code : b.Codes()) small += code < -10000;
  EXPECT_EQ(small, 3);
  EXPECT_EQ(board.bigDropCount, 2);
}

// Row M - 1 of data/MergeDrop at M = 5 draws level 3 (rate 70) or 2 (30).
TEST(MergeBoxes, TheDrawFollowsTheRates) {
  merge_test::Save s = GuideDone(5);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, slot == 0 ? 0 : 5);
  BoardGame b(s);
  int level3 = 0;
  const int draws = 1000;
  {
    DataCtrl::OneFlush flush;
    for (int i = 0; i < draws; ++i) {
      ASSERT_TRUE(b.board().CreateOneDrop(1));
      const int level = -10000 - b.Code(0);
      ASSERT_TRUE(level == 3 || level == 2) << level;
      level3 += level == 3;
      b.board().ShowOneItem(0, 0);
    }
  }
  EXPECT_NEAR(level3, 700, 60);
  EXPECT_EQ(b.Events("merge_skin").size(), 0u);
}

TEST(MergeBoxes, ASmallBoxOpensWhereItIsTouched) {
  BoardGame b(GuideDone(5).Slot(5, -10003));
  const size_t saves = b.Saves();
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergePositions/MergePos5"));
  EXPECT_EQ(b.Code(5), 3);
  EXPECT_EQ(b.game().PrefInt("MergePosObj5"), 3);
  EXPECT_EQ(b.Saves() - saves, 1u);
  ASSERT_TRUE(game::MergeUtils::Instance->mergeItemLists[5]);
  EXPECT_TRUE(game::MergeUtils::Instance->mergeItemLists[5]->GetComponent<game::MergeItem>());
}

// A touched big box hides its tile at once and keeps its code (a random
// placement skips it) until the pop-up pays; a late second opening does
// nothing.
TEST(MergeBoxes, ABigBoxOpensThroughItsPopUp) {
  merge_test::Save s = GuideDone(5);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, 4);
  s.Slot(5, -1003).Slot(8, 0).Slot(11, 0);
  BoardGame b(s);
  EXPECT_EQ(b.board().bigDropCount, 1);
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergePositions/MergePos5"));
  EXPECT_FALSE(game::MergeUtils::Instance->mergeItemLists[5]);
  EXPECT_EQ(b.Code(5), -1003);
  EXPECT_TRUE(b.Active(kBoard + "/MergeDrop"));
  for (int i = 0; i < 20; ++i) EXPECT_NE(DataCtrl::Instance().GetRandNullMergePos(), 5);
  // The five weapons of the pop-up's video: its slot and the two empty ones.
  b.board().OpenDropItems(5, 5);
  EXPECT_EQ(b.Code(5), 3);
  EXPECT_EQ(b.Code(8), 3);
  EXPECT_EQ(b.Code(11), 3);
  EXPECT_EQ(b.board().bigDropCount, 0);
  // A late collect of the same pop-up finds no box: nothing, and it closes.
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergeDrop/BtnGet"));
  EXPECT_EQ(b.Code(5), 3);
  EXPECT_EQ(b.board().bigDropCount, 0);
  EXPECT_FALSE(b.Active(kBoard + "/MergeDrop"));
  // The pop-up's collect is one weapon of the box.
  b.board().ShowOneItem(8, -1002);
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergePositions/MergePos8"));
  ASSERT_TRUE(b.finger().Tap(kBoard + "/MergeDrop/BtnGet"));
  EXPECT_EQ(b.Code(8), 2);
  EXPECT_FALSE(b.Active(kBoard + "/MergeDrop"));
}

// One automatic step: every small box opens, the first pair below the top
// level merges, and one quick-buy weapon is bought when it can be paid.
TEST(MergeAutoMerge, OpensSmallBoxesMergesThePairAndBuys) {
  struct Case {
    const char* name;
    const char* coins;
    bool buys;
  };
  for (const Case& c : {Case{"paid", "100000000000000000000", true}, Case{"short coins", "10", false}}) {
    SCOPED_TRACE(c.name);
    merge_test::Save s = GuideDone(30);
    for (int slot = 0; slot < 12; ++slot) s.Slot(slot, 0);
    s.Slot(0, 30).Slot(1, 30).Slot(3, 7).Slot(4, -10002).Slot(6, -1005).Slot(9, 7).Coins(c.coins);
    BoardGame b(s);
    game::MergeDataCtrl::Instance->isAutoMerge = true;
    b.board().AutoMerge();
    std::vector<int> codes = b.Codes();
    EXPECT_EQ(codes[0], 30);
    EXPECT_EQ(codes[1], 30);
    EXPECT_EQ(codes[3], 8);
    EXPECT_EQ(codes[4], 2);
    EXPECT_EQ(codes[6], -1005);  // big boxes wait for a touch
    int bought = 0, empty = 0;
    for (int slot : {2, 5, 7, 8, 9, 10, 11}) {
      bought += codes[slot] == b.board().quickBuyLevel;
      empty += codes[slot] == 0;
    }
    EXPECT_GE(b.board().quickBuyLevel, 24);  // M - 6 at the least
    EXPECT_EQ(bought, c.buys ? 1 : 0);
    EXPECT_EQ(empty, c.buys ? 6 : 7);
    const auto merges = b.Events("merge_skin");
    ASSERT_EQ(merges.size(), 1u);
    EXPECT_EQ(merges[0].params.at("skin_lev"), "7");
  }
}

TEST(MergeIdleHint, ShowsAfterFifteenQuietSecondsOnceTheGuideIsDone) {
  struct Case {
    const char* name;
    merge_test::Save save;
    bool inRun, autoMerge;
    const char* shows;  // the hint object, or nullptr
  };
  const Case cases[] = {
      {"a pair: the hand", GuideDone(3).Slot(1, 2).Slot(5, 2), false, false, "Hints/IdleMergeGuide"},
      {"no pair, an empty slot and coins: quick buy", GuideDone(3).Slot(1, 2), false, false,
       "BtnQuickBuy/IdleQuickBuyGuide"},
      {"before the guide is done", merge_test::Save().Int("MergeMaxLevel", 2).Int("UserGuideStep", 5)
                                       .Int("currentLevel", 2).Slot(1, 2).Slot(5, 2), false, false, nullptr},
      {"during a run", GuideDone(3).Slot(1, 2).Slot(5, 2), true, false, nullptr},
      {"during automatic merging", GuideDone(3).Slot(1, 2).Slot(5, 2), false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGame b(c.save);
    if (c.inRun) DataCtrl::Instance().GameState = game::GameStatus::GAMING;
    if (c.autoMerge) {
      game::MergeDataCtrl::Instance->autoMergeTimeCount = 300;
      b.board().SetAutoMerge(true);
    }
    float other = 0;
    engine::TweenHandle foreign = engine::Tween::Value(0, 1, 100, [&other](float v) { other = v; });
    b.game().RunSeconds(13);
    EXPECT_FALSE(b.Active(kBoard + "/Hints/IdleMergeGuide"));
    EXPECT_FALSE(b.Active(kBoard + "/BtnQuickBuy/IdleQuickBuyGuide"));
    b.game().RunSeconds(3);
    if (c.shows) {
      EXPECT_TRUE(b.Active(kBoard + "/" + c.shows));
    }
    EXPECT_TRUE(foreign.IsActive());  // the hint stops only its own motion
    if (c.shows && std::string(c.shows).find("Merge") != std::string::npos) {
      // The hand moves from slot 1 to slot 5 and back, again and again.
      float low = 1e9f, high = -1e9f;
      for (int frame = 0; frame < 80; ++frame) {
        b.game().Step();
        const engine::Vector2 at = b.Centre(kBoard + "/Hints/IdleMergeGuide");
        EXPECT_NEAR(at.x, b.SlotCentre(1).x, 0.5f);
        low = std::min(low, at.y);
        high = std::max(high, at.y);
      }
      EXPECT_NEAR(low, b.SlotCentre(5).y, 15);
      EXPECT_NEAR(high, b.SlotCentre(1).y, 15);
      // A touch of a tile puts the hint away.
      b.finger().Tap(b.SlotCentre(1));
      EXPECT_FALSE(b.Active(kBoard + "/Hints/IdleMergeGuide"));
    }
    if (!c.shows) {
      EXPECT_FALSE(b.Active(kBoard + "/Hints/IdleMergeGuide"));
      EXPECT_FALSE(b.Active(kBoard + "/BtnQuickBuy/IdleQuickBuyGuide"));
    }
    foreign.Kill();
  }
}

}  // namespace
