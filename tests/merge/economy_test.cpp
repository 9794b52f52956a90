// The merge economy of the data store: prices, the quick-buy level, buffs
// with boosts, incomes, offline coins, the random empty slot, the slot store
// and the merge tables' load checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "tests/support/started_world.h"
#include "tests/support/test_assets.h"

namespace {

using game::DataCtrl;
using game::MergeBaseList;
using game::MergeBuffList;
using game::MergeDataCtrl;

// A quiet world with a merge clock state (boost factors 1) and nothing loaded.
struct Economy : testsupport::StartedWorld {
  // The base world is started before the body runs, so the clock object is created inside a
  // running world. The component is kept as a plain pointer that the fixture doesn't delete.
  Economy() : StartedWorld(testsupport::StartedWorld::Options{}) {
    boosts = engine::CreateGameObject("MergeDataCtrl")->AddComponent<MergeDataCtrl>();
  }
  // Bases are initialized before members, so the reference is taken only once StartedWorld has
  // been set up. Moving the lookup earlier would bypass that order.
  DataCtrl& d = DataCtrl::Instance();
  MergeDataCtrl* boosts;

  // Level L lives at index L - 1, and a gap is filled with default rows: Row(3, ...) on an empty
  // table also creates rows 1 and 2. Use the returned reference at once, since a later call that
  // grows the table may move the rows. level must be at least 1.
  MergeBaseList& Row(int level, long firstCost, float costRate, int coinsUnlockLevel = 1) {
    if (static_cast<int>(d.MergeBaseLists.size()) < level) d.MergeBaseLists.resize(level);
    MergeBaseList& r = d.MergeBaseLists[level - 1];
    r.level = level;
    r.firstCost = firstCost;
    r.costRate = costRate;
    r.coinsUnlockLevel = coinsUnlockLevel;
    return r;
  }
  // Writes the stored count directly instead of going through SetMergeBuyTimes, so a test can
  // start at 100 or INT_MAX purchases in one step.
  void Bought(int level, int times) { engine::Prefs::SetInt("MergeBuyTimes" + std::to_string(level), times); }
};

// The expected prices follow one calculation: costRate to the power of bought, times 100, times
// the discount, is rounded to a whole number with ties going to the even one. That is multiplied
// by firstCost / 100 in whole hundreds. For 1.15 and 3 purchases, 152.09 becomes 152, and 152 x 10
// = 1520. With firstCost 99 the second factor is 0, so the growth no longer matters.
TEST(MergePrice, GrowthToTwoDecimalsHalvesToEven) {
  struct Case {
    const char* name;
    long firstCost;
    float costRate;
    int bought;
    // Percent taken off, not percent paid: 37 leaves 63 % of the price, and 0 leaves it whole.
    int discountRate;    // bought discount buff's rate
    float discountBoost; // an airdrop's price factor
    const char* price;
  };
  const Case cases[] = {
      {"1.15^3 = 1.5208749: 152", 1000, 1.15f, 3, 0, 1, "1520"},
      {"at 63 %: 95.815 -> 96", 1000, 1.15f, 3, 37, 1, "960"},
      {"337.5 to the even 338", 1000, 1.5f, 3, 0, 1, "3380"},
      {"12.5 to the even 12", 1000, 0.5f, 3, 0, 1, "120"},
      {"never bought: firstCost", 1000, 1.15f, 0, 0, 1, "1000"},
      {"firstCost in whole hundreds", 150, 1.15f, 0, 0, 1, "100"},
      {"firstCost below 100 costs nothing", 99, 1.15f, 5, 0, 1, "0"},
      {"a discount airdrop of 7 tenths", 1000, 1.0f, 0, 0, 0.7f, "700"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy e;
    e.Row(1, c.firstCost, c.costRate);
    e.Bought(1, c.bought);
    // The second field is the buff level, the third its rate and the fifth its kind, where 2 is
    // the discount. The single row has to match the level chosen on the next line to be found.
    e.d.MergeBuffLists = {MergeBuffList{"", 1, c.discountRate, 0, 2, 1}};
    e.d.MergeBuffDiscountLevel = 1;
    e.boosts->discountSpeedUpBuff = c.discountBoost;
    EXPECT_EQ(e.d.GetQuickBuyCost(1).get_str(), c.price);
  }
}

// A growth factor past the float range is the largest float; m is that
// times 100 as a whole number of 41 digits, exactly (no 64-bit cast).
TEST(MergePrice, AnOverflowingGrowthIsClampedAndExact) {
  Economy e;
  // 10^100 is far beyond the float range of about 3.4 x 10^38, so the growth has to be clamped.
  // firstCost 1000 contributes the factor 10 expected below.
  e.Row(1, 1000, 10.0f);
  e.Bought(1, 100);
  mpz_class m;
  // The product is exact in a double: FLT_MAX has 24 significant bits and 100 adds only a few,
  // well within 53. The big integer therefore holds the very value the price must be built from.
  mpz_set_d(m.get_mpz_t(), static_cast<double>(FLT_MAX) * 100.0);
  EXPECT_EQ(e.d.GetQuickBuyCost(1), m * 10);
  EXPECT_EQ(m.get_str().size(), 41u);
  EXPECT_EQ(e.d.GetQuickBuyCost(2), 0);  // a level outside the table
}

// Each call adds one purchase to its own level's count, and a level never bought reads as 0.
TEST(MergePrice, PurchasesCountPerLevelAndSaturate) {
  Economy e;
  e.Row(1, 100, 1.15f);
  e.d.SetMergeBuyTimes(1);
  e.d.SetMergeBuyTimes(1);
  EXPECT_EQ(e.d.GetMergeBuyTimes(1), 2);
  EXPECT_EQ(e.d.GetMergeBuyTimes(2), 0);
  // One more purchase here would overflow a signed int, so the count has to stay at its maximum
  // instead of turning negative.
  e.Bought(3, INT_MAX);
  e.d.SetMergeBuyTimes(3);
  EXPECT_EQ(e.d.GetMergeBuyTimes(3), INT_MAX);
}

// Candidates run from level M - 6, or 1 when M is 7 or less, up to the coinsUnlockLevel of row M.
// Prices are compared after dividing by 2^(L-1), the worth of a level L weapon in level 1 weapons.
// At M = 10 with limit 8, levels 4 to 8 all tie and 8 wins; with limit 3 the range is empty and
// the answer falls back to 1.
TEST(MergeQuickBuyLevel, LowestPricePerLevelOneValueHigherOnTies) {
  struct Case {
    const char* name;
    int M;
    int coinsUnlockLevel;  // of row M - 1
    long cheapLevel2;      // firstCost of level 2 (0: the even price 200)
    int want;
  };
  const Case cases[] = {
      {"ties: the higher level", 5, 3, 0, 3},
      {"a cheaper unit wins", 5, 3, 150, 2},
      {"M <= 7 starts at level 1", 7, 1, 0, 1},
      {"M = 10 starts at level 4", 10, 8, 0, 8},
      {"the coin limit below the start: level 1", 10, 3, 0, 1},
      {"M below 1 sells level 1", 0, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy e;
    // firstCost 100 x 2^(L-1): every level's price per level-1 value is 100.
    for (int L = 1; L <= 12; ++L) e.Row(L, 100L << (L - 1), 1.0f, 1);
    // At 150, level 2 costs at most 75 per level 1 value against 100 for the others, so it wins
    // although level 3 would take a tie.
    if (c.cheapLevel2) e.d.MergeBaseLists[1].firstCost = c.cheapLevel2;
    e.d.MergeMaxLevel = c.M;
    // The guard keeps M = 0 from indexing row -1.
    if (c.M >= 1) e.d.MergeBaseLists[c.M - 1].coinsUnlockLevel = c.coinsUnlockLevel;
    EXPECT_EQ(e.d.GetQuickBuyLevel(), c.want);
  }
}

TEST(MergeBuffs, RatesOfTheBoughtLevelTimesTheBoosts) {
  Economy e;
  // The fifth field selects the kind: 1 is income, 2 discount, 3 speed. Levels repeat across
  // kinds, so a lookup has to match both level and kind.
  e.d.MergeBuffLists = {
      {"", 1, 10, 0, 1, 1}, {"", 2, 20, 0, 1, 1}, {"", 2, 99, 0, 1, 1},  // the first row of a level counts
      {"", 1, 30, 0, 2, 1}, {"", 1, 10, 0, 3, 1}, {"", 1, 77, 0, 9, 1},  // kind 9 counts nowhere
  };
  // With no buff bought, all three results are the neutral 100 percent.
  EXPECT_EQ(e.d.GetBuffIncome(), 100);
  EXPECT_EQ(e.d.GetBuffSpeedUp(), 100.0f);
  EXPECT_EQ(e.d.GetBuffDiscount(), 100.0f);
  e.d.MergeBuffIncomeLevel = 2;
  e.d.MergeBuffDiscountLevel = 1;
  e.d.MergeBuffSpeedLevel = 1;
  // Income and speed add their rate to 100, while the discount subtracts it: 100 + 20 = 120, 100 -
  // 30 = 70, 100 + 10 = 110. Using the duplicate level 2 row would give 199 instead of 120.
  EXPECT_EQ(e.d.GetBuffIncome(), 120);
  EXPECT_EQ(e.d.GetBuffDiscount(), 70.0f);
  EXPECT_EQ(e.d.GetBuffSpeedUp(), 110.0f);
  e.boosts->incomeSpeedUpBuff = 2;
  e.boosts->speedUpBuff = 2;
  e.boosts->discountSpeedUpBuff = 0.7f;
  // The boost multiplies the finished percentage, not just the rate: (100 + 20) x 2 = 240, where
  // boosting the rate alone would give 140.
  EXPECT_EQ(e.d.GetBuffIncome(), 240);
  EXPECT_EQ(e.d.GetBuffSpeedUp(), 220.0f);
  // 0.7 has no exact binary form, so this product is compared with a float tolerance, unlike the
  // whole factors above.
  EXPECT_FLOAT_EQ(e.d.GetBuffDiscount(), 49.0f);
  e.d.MergeBuffIncomeLevel = 7;  // no row: rate 0
  EXPECT_EQ(e.d.GetBuffIncome(), 200);
}

TEST(MergeIncome, WeaponsOnlyTheTotalUpToMAndTheCoinUnit) {
  Economy e;
  // Levels 1 to 4 earn 1, 2, 3 and 8 a second.
  for (int L = 1; L <= 4; ++L) e.Row(L, 100, 1.15f).exactIncome = L == 4 ? 8 : L;
  e.d.MergeMaxLevel = 3;
  e.d.MergePosObjLists = {4, 4, 3, 0, -1, -1003, -10002, 0, 0, 0, 0, 0};
  // Two weapons of level 4 and one of level 3 give 8 + 8 + 3 = 19. Zero and the negative codes,
  // boxes included, add nothing.
  EXPECT_EQ(e.d.GetIncomePerSecond(), 19);
  // The coin income is the income in whole eighths: 19 / 8 gives 2, 11 / 8 gives 1, and 3 / 8
  // gives 0.
  EXPECT_EQ(e.d.GetMergeCoinIncome(), 2);
  // This total ignores the slots and sums one weapon of each level up to M. Level 4 stands on the
  // board but lies above M = 3, so its 8 is left out.
  EXPECT_EQ(e.d.GetTotalIncomePerSecond(), 1 + 2 + 3);
  e.d.MergePosObjLists = {4, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 19 -> 15: a unit of 1
  e.d.MergePosObjLists[0] = 0;
  EXPECT_EQ(e.d.GetIncomePerSecond(), 11);
  EXPECT_EQ(e.d.GetMergeCoinIncome(), 1);
  e.d.MergePosObjLists = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(e.d.GetMergeCoinIncome(), 0);  // below 8
}

TEST(MergeOffline, BandsTheLastRatesAndNoNegativeTime) {
  struct Case {
    const char* name;
    std::vector<game::OfflineList> bands;
    int minutes;
    long want;  // total income 8 a second
  };
  // A band is first minute, end minute and rate, with the end belonging to the next band: minute
  // 60 pays 0.4, not 0.5. A time that finds no band, or one paying 0, takes the rate of the last
  // row.
  const std::vector<game::OfflineList> shipped = {{0, 5, 0.0f}, {5, 60, 0.5f}, {60, 240, 0.4f}, {240, 100000, 0.3f}};
  // The division by 100 comes before the rate and drops the remainder, so the order matters. Four
  // minutes earn 4 x 8 x 60 = 1920, cut to 19, times 30 = 570; multiplying first would give 576.
  const Case cases[] = {
      {"our cap at M = 4", shipped, 480, 69120},
      {"a band paying 0: the last row's rate", shipped, 4, (4 * 8 * 60 / 100) * 30},
      {"a band's left end is in it", shipped, 60, (60 * 8 * 60 / 100) * 40},
      {"minutes below zero pay nothing", shipped, -30, 0},
      {"zero minutes", shipped, 0, 0},
      {"below every band", {{10, 20, 0.5f}, {20, 30, 0.29f}}, 5, (5 * 8 * 60 / 100) * 29},
      {"rate 1.2 is 120 %", {{0, 100, 1.2f}}, 50, (50 * 8 * 60 / 100) * 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy e;
    // The four levels earn 1 + 1 + 2 + 4 = 8 a second, the total the expected values are built on.
    for (int L = 1; L <= 4; ++L) e.Row(L, 100, 1.0f).exactIncome = L == 4 ? 4 : (L == 3 ? 2 : 1);
    e.d.MergeMaxLevel = 4;
    e.d.OfflineLists = c.bands;
    EXPECT_EQ(e.d.GetOfflineCoins(c.minutes), c.want);
  }
}

TEST(MergeSlots, RandomEmptySlotAndTheGuidesTwoFirstBuys) {
  struct Case {
    const char* name;
    bool guideDone;
    int step;
    std::vector<int> codes;
    std::vector<int> allowed;  // every answer over many draws is one of these
  };
  const std::vector<int> full(12, 3);
  std::vector<int> one = full;
  one[7] = 0;
  std::vector<int> twoFree = full;
  twoFree[1] = 0;
  twoFree[9] = 0;
  std::vector<int> slot1Taken = twoFree;
  slot1Taken[1] = 4;
  // While the guide is unfinished, step 0 asks for slot 1 and step 1 for slot 2, but only if that
  // slot is empty. Otherwise the draw covers all empty slots, and a full board answers -1.
  const Case cases[] = {
      {"exactly one empty slot", true, 11, one, {7}},
      {"none empty", true, 11, full, {-1}},
      {"both empty slots drawn", true, 11, twoFree, {1, 9}},
      {"guide step 0: slot 1", false, 0, twoFree, {1}},
      {"guide step 0, slot 1 taken: the usual draw", false, 0, slot1Taken, {9}},
      {"guide step 1, slot 2 taken: the usual draw", false, 1, twoFree, {1, 9}},
      {"guide step 1, slot 2 empty", false, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Economy e;
    e.d.UserGuideDone = c.guideDone;
    e.d.UserGuideStep = c.step;
    e.d.MergePosObjLists = c.codes;
    std::vector<int> seen;
    // If both free slots are equally likely, the chance that 64 draws miss one of them is 2 /
    // 2^64, so the size check below doesn't fail by luck.
    for (int i = 0; i < 64; ++i) {
      const int slot = e.d.GetRandNullMergePos();
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), slot), c.allowed.end()) << slot;
      if (std::find(seen.begin(), seen.end(), slot) == seen.end()) seen.push_back(slot);
    }
    // The membership check alone would also pass for a draw stuck on one slot; equal sizes prove
    // that each allowed slot came up.
    EXPECT_EQ(seen.size(), c.allowed.size());
  }
}

TEST(MergeSlots, FirstStartOpensFourAndBadCodesReadAsTheDefault) {
  Economy e;
  e.d.MergeMaxLevel = 1;
  e.d.MergeLevelTotalCount = 30;
  e.d.UserGuideDone = true;
  // Nothing is stored yet, so the list shows the defaults: slots 1, 2, 5 and 6 are empty (0) and
  // the rest hold -1.
  e.d.ReadMergePosList();
  EXPECT_EQ(e.d.MergePosObjLists, (std::vector<int>{-1, 0, 0, -1, -1, 0, 0, -1, -1, -1, -1, -1}));

  struct Bad { int slot, code, reads; };
  // With 30 levels, weapons end at 30 and big boxes at -1030, so 31 and -1031 are one too far. A
  // small box is -10000 minus its level, which makes -10000 a box of level 0. Each bad code reads
  // as its own slot's default: 0 for slot 1, -1 for the others here.
  const Bad bad[] = {{0, -7, -1}, {1, -2000000, 0}, {3, 31, -1}, {4, -1031, -1}, {7, -10000, -1}};
  for (const Bad& b : bad) engine::Prefs::SetInt("MergePosObj" + std::to_string(b.slot), b.code);
  engine::Prefs::SetInt("MergePosObj8", 30);
  engine::Prefs::SetInt("MergePosObj9", -1030);
  // Capture has to begin before the read, because the messages checked in the loop are logged
  // during it.
  engine::log::StartCapture();
  e.d.ReadMergePosList();
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.code);
    EXPECT_EQ(e.d.MergePosObjLists[b.slot], b.reads);
    EXPECT_EQ(e.d.GetMergePosObj(b.slot), b.code);  // the save keeps what it holds
    EXPECT_TRUE(engine::log::CapturedContains("stored code " + std::to_string(b.code) + " is no slot"));
  }
  engine::log::StopCapture();
  EXPECT_EQ(e.d.MergePosObjLists[8], 30);
  EXPECT_EQ(e.d.MergePosObjLists[9], -1030);
}

// A broken merge table stops the start-up load naming its file, line and
// column; nothing of the save changes.
TEST(MergeTables, LoadChecksNameFileLineAndColumn) {
  struct Case {
    const char* name;
    const char* file;
    int line;                // the data line to replace (1 = the first row), 0: drop the last row
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {"MergeBase short of the weapon levels", "data/MergeBase.csv", 0, "", "data/MergeBase: line 31, column 1"},
      {"MergeDrop short of the weapon levels", "data/MergeDrop.csv", 0, "", "data/MergeDrop: line 31, column 1"},
      {"coinsUnlockLevel past the levels", "data/MergeBase.csv", 3, "3,16,5000,2,900,1.15,31,2,2,25,8,225",
       "data/MergeBase: line 4, column 7"},
      {"adUnlockLevel past the levels", "data/MergeBase.csv", 3, "3,16,5000,2,900,1.15,1,31,2,25,8,225",
       "data/MergeBase: line 4, column 8"},
      {"stoneUnlockLevel past the levels", "data/MergeBase.csv", 3, "3,16,5000,2,900,1.15,1,2,31,25,8,225",
       "data/MergeBase: line 4, column 9"},
      {"a box level past the levels", "data/MergeDrop.csv", 5, "5,31,70,2,30", "data/MergeDrop: line 6, column 2"},
      {"a second box level past the levels", "data/MergeDrop.csv", 5, "5,3,70,31,30",
       "data/MergeDrop: line 6, column 4"},
      {"an empty draw on a dropping row", "data/MergeDrop.csv", 5, "5,3,0,2,0", "data/MergeDrop: line 6, column 3"},
      {"a drawn second level of no weapon", "data/MergeDrop.csv", 5, "5,3,70,0,30", "data/MergeDrop: line 6, column 4"},
      {"a discount of 100 %", "data/MergeBuff.csv", 11, "d,1,100,20,2,1", "data/MergeBuff: line 12, column 3"},
      {"a speed of 120 %", "data/MergeBuff.csv", 21, "d,1,120,20,3,1", "data/MergeBuff: line 22, column 3"},
      {"an airdrop parm without a bar", "data/MergeUFODropList.csv", 1, "1,1,2x60,d,20",
       "data/MergeUFODropList: line 2, column 3"},
      {"an airdrop parm of three parts", "data/MergeUFODropList.csv", 1, "1,1,2|60|1,d,20",
       "data/MergeUFODropList: line 2, column 3"},
      {"an airdrop parm not a number", "data/MergeUFODropList.csv", 2, "2,2,a|60,d,20",
       "data/MergeUFODropList: line 3, column 3"},
      {"a discount of 0 tenths", "data/MergeUFODropList.csv", 2, "2,2,0|60,d,20",
       "data/MergeUFODropList: line 3, column 3"},
      {"a discount of 10 tenths", "data/MergeUFODropList.csv", 2, "2,2,10|60,d,20",
       "data/MergeUFODropList: line 3, column 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the world that reads from its path, so it is destroyed after that world.
    testsupport::TestAssets assets(testsupport::TestAssets::ShippedResources);
    std::string text = assets.Read(c.file);
    std::vector<std::string> lines;
    // The last line may lack a newline, in which case the end of the text closes it. A final
    // newline produces no extra blank entry, so pop_back removes a real row.
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    // at() throws if the table is shorter than the case expects, where plain indexing would write
    // out of bounds.
    if (c.line == 0) lines.pop_back(); else lines.at(c.line) = c.text;
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    assets.Write(c.file, out);
    // The edited table is written before the world is built on that directory, so the load below
    // sees the broken row.
    testsupport::StartedWorld w(testsupport::StartedWorld::Options{.assetsDir = assets.path()});
    DataCtrl& d = DataCtrl::Instance();
    EXPECT_FALSE(d.initData(nullptr));
    EXPECT_NE(d.TableLoadError.find(c.expect), std::string::npos) << d.TableLoadError;
    // Both checks are needed: no change may be waiting for a flush, and none may already have
    // reached the store.
    EXPECT_EQ(engine::Prefs::Store().pendingChanges(), 0u);
    EXPECT_EQ(engine::Prefs::Store().size(), 0u);
  }
}

// The shipped tables pass every check.
TEST(MergeTables, OurContentLoads) {
  testsupport::StartedWorld w(testsupport::StartedWorld::Options{});
  DataCtrl& d = DataCtrl::Instance();
  // A failed load ends the test here with the table's own message, before the row count is looked
  // at.
  ASSERT_TRUE(d.initData(nullptr)) << d.TableLoadError;
  EXPECT_EQ(d.MergeUFODropLists.size(), 2u);
}

}  // namespace
