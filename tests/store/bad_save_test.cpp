// Damaged saves and damaged decimal text: the load completes, logs what it
// ignored, keeps every other value and leaves the store as it found it; a
// stored number that picks a table entry is checked where it is used.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/started_world.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DecimalText.h"
#include "game/core/store/GameDataManager.h"
#include "game/core/store/MergeSlotCode.h"
#include "game/core/store/StoredIndex.h"
#include "tests/support/test_game.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using game::DecimalText;

// Ties the capture to a scope, so it also stops when an ASSERT leaves a test early. Tests that
// build their own world declare it after the world, which makes it end first.
struct LogCapture {
  LogCapture() { engine::log::StartCapture(); }
  ~LogCapture() { engine::log::StopCapture(); }
  bool Has(std::string_view text) const { return engine::log::CapturedContains(text); }
};

// A sound save that the damaged values are mixed into.
void SeedGoodValues() {
  // These numbers differ from what an empty store gives (20, 1, "-", 0 and -1), so a load that
  // dropped the sound values along with the damaged ones would be noticed.
  Prefs::SetInt("stonesAmountMerge", 321);
  Prefs::SetInt("MergeMaxLevel", 9);
  Prefs::SetString("loginTime", "2026-03-04 05:06:07");
  Prefs::SetInt("dayLookAd", 3);
  Prefs::SetInt("TrialCharId", 12);
}

// Must match SeedGoodValues number for number. It uses EXPECT, so one lost value does not hide the
// others.
void ExpectGoodValuesKept(const DataCtrl& dc) {
  EXPECT_EQ(dc.StonesAmount, 321);
  EXPECT_EQ(dc.MergeMaxLevel, 9);
  EXPECT_EQ(dc.LoginTime, "2026-03-04 05:06:07");
  EXPECT_EQ(dc.DayLookADNums, 3);
  EXPECT_EQ(dc.TrialCharId, 12);
}

TEST(BadSave, ValuesOfTheWrongKindAreIgnoredAndLogged) {
  engine::World w(testsupport::QuietWorld());
  SeedGoodValues();
  Prefs::SetString("currentLevel", "abc");
  Prefs::SetString("SaveFaceNum", "20");        // digits, but a text: still not an integer
  // A float is not cut down to 3; the key falls back to its default of 1.
  Prefs::SetFloat("GetCharDialNum", 3.5f);
  Prefs::SetInt("lastSignInTime", 20260101);    // an integer where a day text belongs
  Prefs::SetString("dayRelive", "x");
  // Coins are kept as decimal text, so an integer is the wrong kind here and the amount becomes
  // 2000, not 5000.
  Prefs::SetInt("coinsAmountMerge", 5000);
  // This key holds the item count of the list. A count of the wrong kind means no items, not two.
  Prefs::SetString("CharacterTrialListIntList", "2");
  // Saved before the load, so a pending change found afterwards can only come from the load
  // itself.
  ASSERT_TRUE(Prefs::Save());
  size_t keys = Prefs::Store().size();

  LogCapture log;
  DataCtrl& dc = DataCtrl::Instance();
  dc.ReadUserLocalData();

  EXPECT_EQ(dc.CurrentLevel, 1);
  EXPECT_EQ(dc.SaveFaceNum, 15);
  EXPECT_EQ(dc.DialGetCharNums, 1);
  EXPECT_EQ(dc.LastSignInTime, "-");
  EXPECT_EQ(dc.DayReliveNums, 0);
  EXPECT_EQ(dc.CoinsAmount, 2000);
  EXPECT_TRUE(dc.CharacterTrialLists.empty());
  ExpectGoodValuesKept(dc);
  // The quotes belong to the searched text, so a longer key that merely contains one of these
  // names does not count as a match.
  for (const char* key : {"\"currentLevel\"", "\"SaveFaceNum\"", "\"GetCharDialNum\"", "\"lastSignInTime\"",
                          "\"dayRelive\"", "\"coinsAmountMerge\"", "\"CharacterTrialListIntList\""})
    EXPECT_TRUE(log.Has(key)) << key << " was ignored without a log line";
  // The size check below would miss a value overwritten under an existing key; this one covers
  // that case.
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
  EXPECT_EQ(Prefs::Store().size(), keys);
  EXPECT_EQ(Prefs::GetString("currentLevel"), "abc") << "the stored value is left alone";
}

TEST(BadSave, CoinTextThatIsNoDecimalIntegerGivesTheDefault) {
  // The last two texts are plain digits and fail on length alone: 1001 digits is one more than
  // DecimalText accepts.
  const std::string cases[] = {"abc", "12a4", "", "-", "12 34", " 12", "+12", "1e9", "0x10", "--1",
                               std::string(100000, '7'), std::string(1001, '9')};
  for (const std::string& text : cases) {
    // A new world for each text gives it an empty store and a new DataCtrl, so no result carries
    // over from the text before. The reference must therefore be fetched again inside the loop.
    engine::World w(testsupport::QuietWorld());
    SeedGoodValues();
    Prefs::SetString("coinsAmountMerge", text);
    LogCapture log;
    DataCtrl& dc = DataCtrl::Instance();
    dc.ReadUserLocalData();
    // Cuts the failure message short for the 100000-digit case; substr from 0 is also valid on the
    // empty text.
    EXPECT_EQ(dc.CoinsAmount, 2000) << text.substr(0, 20);
    EXPECT_TRUE(log.Has("coinsAmountMerge")) << text.substr(0, 20);
    ExpectGoodValuesKept(dc);
    EXPECT_EQ(Prefs::GetString("coinsAmountMerge"), text) << "the stored text is kept";
  }
}

TEST(BadSave, LongCoinTextIsLoggedShort) {
  engine::World w(testsupport::QuietWorld());
  Prefs::SetString("coinsAmountMerge", std::string(100000, '7'));
  LogCapture log;
  DataCtrl::Instance().ReadUserLocalData();
  // Stays 0 if nothing was logged, which would pass the limit. The check for "100000 digits" is
  // what proves that the line was written and gives the length in place of the text.
  size_t longest = 0;
  for (const auto& line : engine::log::CapturedLines()) longest = std::max(longest, line.text.size());
  EXPECT_LT(longest, 300u);
  EXPECT_TRUE(log.Has("100000 digits"));
}

// These are integers, the right kind for their keys, so the load takes them unchanged and does not
// judge their range. Code that uses one as an index has to check it there, as StoredIndex does.
TEST(BadSave, NumbersOutsideWhatTheGameKnowsLoadAsStored) {
  engine::World w(testsupport::QuietWorld());
  SeedGoodValues();
  Prefs::SetInt("BossTypeNum", 99);
  Prefs::SetInt("stagelistversion", 7);
  Prefs::SetInt("endlesslistversion", -40);
  Prefs::SetInt("TanksBossdefeatCount", -2);
  Prefs::SetInt("MergePosObj3", -500);
  DataCtrl& dc = DataCtrl::Instance();
  dc.ReadUserLocalData();
  EXPECT_EQ(dc.BossTypeNum, 99);
  // Comparing as int checks the raw number, so no enumerator is needed for 7 or -40.
  EXPECT_EQ(static_cast<int>(dc.StageListVersion), 7);
  EXPECT_EQ(static_cast<int>(dc.EndlessListVersion), -40);
  EXPECT_EQ(dc.TanksBossdefeatCount, -2);
  ExpectGoodValuesKept(dc);
}

// The real game on a damaged save: it reaches the game scene, logs what it
// ignored, keeps every sound value and leaves the damaged texts stored.
TEST(BadSave, TheGameStartsOnADamagedSave) {
  testsupport::TempFolder dir;
  {
    // The inner scope destroys this store before the game opens the same file.
    auto store = std::make_unique<engine::PrefsStore>();
    ASSERT_TRUE(store->Open(dir.path() + "/prefs.db"));
    store->SetInt("stonesAmountMerge", 321);
    store->SetInt("MergeMaxLevel", 4);
    store->SetString("loginTime", "2026-03-04 05:06:07");
    store->SetString("currentLevel", "abc");
    store->SetString("coinsAmountMerge", std::string(100000, '7'));
    store->SetInt("BossTypeNum", 99);
    store->SetInt("stagelistversion", 7);
    store->SetInt("HypocrisyBoxNum", 999);
    store->SetInt("TanksBossdefeatCount", -2);
    store->SetInt("selectedCharacterId", 77);
    store->SetInt("selectedAmmoSecondId", 999);
    store->SetInt("MergePosObj3", -500);
    store->SetInt("MergePosObj4", 9999);
    store->SetInt("CharacterTrialListIntList", -3);
    ASSERT_TRUE(store->Save());
  }
  // Declared before the game, so lines logged during start-up are captured and the capture
  // outlasts the game.
  LogCapture log;
  testsupport::TestGame g({.abDelay = 0.2f, .dataDir = dir.path()});
  ASSERT_EQ(g.startError(), "");
  // An ASSERT, because the checks below describe the state after the scene has been reached.
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  DataCtrl& dc = DataCtrl::Instance();
  EXPECT_TRUE(dc.TablesLoaded) << dc.TableLoadError;
  EXPECT_EQ(dc.StonesAmount, 321);
  EXPECT_EQ(dc.MergeMaxLevel, 4);
  EXPECT_EQ(dc.LoginTime, "2026-03-04 05:06:07");
  EXPECT_EQ(dc.CurrentLevel, 1);
  EXPECT_EQ(dc.CoinsAmount, 2000);
  EXPECT_EQ(dc.BossTypeNum, 99);
  EXPECT_EQ(dc.SelectedCharacter, 0);
  EXPECT_EQ(dc.SelectedAmmo, 0);
  // at() throws on a board list that is too short, where [] would read past its end.
  EXPECT_EQ(dc.MergePosObjLists.at(3), -1);  // no slot code: the slot's default (locked)
  EXPECT_EQ(dc.MergePosObjLists.at(4), -1);  // a level past the table likewise
  EXPECT_EQ(g.PrefInt("MergePosObj3"), -500);  // the save keeps what it holds
  EXPECT_TRUE(dc.CharacterTrialLists.empty());
  EXPECT_EQ(dc.GetIncomePerSecond(), 0);  // neither code is a weapon of a known level
  for (const char* key : {"\"currentLevel\"", "\"coinsAmountMerge\"", "\"CharacterTrialListIntList\""})
    EXPECT_TRUE(log.Has(key)) << key;
  // The game ran with level 1 and 2000 coins, yet those defaults were not written back over the
  // stored texts.
  EXPECT_EQ(g.PrefString("currentLevel"), "abc");
  EXPECT_EQ(g.PrefString("coinsAmountMerge").size(), 100000u);
}

TEST(BadSave, ListCountsThatCannotBeCountsReadAsNoItems) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied. kMaxCount + 1 is the first count above the limit.
  for (int count : {-3, -2147483647 - 1, 2147483647, game::GameDataManager::kMaxCount + 1}) {
    engine::World w(testsupport::QuietWorld());
    SeedGoodValues();
    Prefs::SetInt("CharacterTrialListIntList", count);
    // GetIntArray and GetStringArray add their own suffix to the name, so "x" finds its count
    // under these two keys.
    Prefs::SetInt("xIntArray", count);
    Prefs::SetInt("xStringArray", count);
    LogCapture log;
    DataCtrl& dc = DataCtrl::Instance();
    dc.ReadUserLocalData();
    EXPECT_TRUE(dc.CharacterTrialLists.empty()) << count;
    EXPECT_TRUE(log.Has("CharacterTrialListIntList")) << count;
    ExpectGoodValuesKept(dc);
    // Unlike the trial list, which ends up empty, the array getters answer a bad count with one
    // default element, 0 or an empty text.
    EXPECT_EQ(game::GameDataManager::GetIntArray("x"), std::vector<int>{0});
    EXPECT_EQ(game::GameDataManager::GetStringArray("x"), std::vector<std::string>{""});
  }
}

TEST(BadSave, StoredIndexFallsBackAtTheUse) {
  engine::World w(testsupport::QuietWorld());
  LogCapture log;
  EXPECT_EQ(game::StoredIndex::Checked(3, 8, 0, "BossTypeNum"), 3);
  EXPECT_EQ(game::StoredIndex::Checked(0, 8, 0, "BossTypeNum"), 0);
  // Has to come before the bad indexes below, since the capture keeps adding lines and would then
  // contain the name.
  EXPECT_FALSE(log.Has("BossTypeNum"));
  // Index 8 in a table of 8 is one past the last row, 7, so the fallback 0 is returned and the
  // number is logged.
  EXPECT_EQ(game::StoredIndex::Checked(8, 8, 0, "BossTypeNum"), 0);
  EXPECT_TRUE(log.Has("BossTypeNum 8"));
  EXPECT_EQ(game::StoredIndex::Checked(-1, 8, 0, "BossTypeNum"), 0);
  // In an empty table the fallback 0 is no valid row either, so the result is -1 and callers must
  // be ready for it.
  EXPECT_EQ(game::StoredIndex::Checked(5, 0, 0, "TanksBossdefeatCount"), -1);  // empty table

  std::vector<int> rows = {10, 11, 12};
  EXPECT_EQ(*game::StoredIndex::Row(rows, 2, 0, "row"), 12);
  EXPECT_EQ(*game::StoredIndex::Row(rows, 3, 0, "row"), 10);
  // The fallback is a row index, not a value: index 1 gives 11.
  EXPECT_EQ(*game::StoredIndex::Row(rows, -7, 1, "row"), 11);
  // With no rows there is nothing to point to, so a caller whose table may be empty must test for
  // null before using the result.
  EXPECT_EQ(game::StoredIndex::Row(std::vector<int>{}, 0, 0, "row"), nullptr);
}

TEST(BadSave, MergeSlotCodesOutsideTheRangesAreUnknown) {
  using K = game::MergeSlotCode::Kind;
  struct Case {
    int code;
    K kind;
    int level;
  };
  // A big box has level -1000 - code, so -1012 gives 12; a small box has -10000 - code, so -10005
  // gives 5. The borders -1000 and -10000 would give level 0 and are unknown. The lowest int gives
  // 2147473648, which still fits.
  const Case cases[] = {
      {-1, K::Locked, 0},      {0, K::Empty, 0},        {1, K::Weapon, 1},          {37, K::Weapon, 37},
      {-1001, K::BigBox, 1},   {-1012, K::BigBox, 12},  {-9999, K::BigBox, 8999},   {-10001, K::SmallBox, 1},
      {-10005, K::SmallBox, 5}, {-2, K::Unknown, 0},    {-500, K::Unknown, 0},      {-1000, K::Unknown, 0},
      {-10000, K::Unknown, 0}, {-2147483647 - 1, K::SmallBox, 2147473648},
  };
  for (const Case& c : cases) {
    game::MergeSlotCode s = game::MergeSlotCode::Decode(c.code);
    EXPECT_EQ(s.kind, c.kind) << c.code;
    EXPECT_EQ(s.level, c.level) << c.code;
  }
  // With the board's highest level given, higher levels are unknown too.
  EXPECT_EQ(game::MergeSlotCode::Decode(12, 12).kind, K::Weapon);
  // 13, -1013 and -10013 all stand for level 13, one above the given highest level of 12. Locked
  // carries no level, so the limit does not affect it.
  EXPECT_EQ(game::MergeSlotCode::Decode(13, 12).kind, K::Unknown);
  EXPECT_EQ(game::MergeSlotCode::Decode(-1013, 12).kind, K::Unknown);
  EXPECT_EQ(game::MergeSlotCode::Decode(-10013, 12).kind, K::Unknown);
  EXPECT_EQ(game::MergeSlotCode::Decode(-1, 12).kind, K::Locked);
}

TEST(DecimalText, StoredNumbersAndTableCells) {
  struct Case {
    const char* text;
    bool stored;  // accepted under Stored()
    bool cell;    // accepted under Cell()
  };
  // Leading zeros pass under both rules. A plus sign and surrounding white space pass only in a
  // table cell, and a space between digits passes in neither. Digits of other scripts are refused
  // as well.
  const Case cases[] = {
      {"0", true, true},     {"-12", true, true},   {"007", true, true},  {"+12", false, true},
      {" 12 ", false, true}, {"\t-3\r", false, true}, {"", false, false}, {"-", false, false},
      {"+", false, false},   {"1 2", false, false}, {"1.5", false, false}, {"١٢", false, false},
      {"12x", false, false}, {"--1", false, false}, {"   ", false, false},
  };
  for (const Case& c : cases) {
    // Check returns the reason for a refusal, so an empty result means accepted.
    EXPECT_EQ(DecimalText::Check(c.text, DecimalText::Stored()).empty(), c.stored) << '"' << c.text << '"';
    EXPECT_EQ(DecimalText::Check(c.text, DecimalText::Cell()).empty(), c.cell) << '"' << c.text << '"';
  }
  EXPECT_TRUE(DecimalText::Check(std::string(1000, '1'), DecimalText::Stored()).empty());
  EXPECT_FALSE(DecimalText::Check(std::string(1001, '1'), DecimalText::Stored()).empty());
  // The limit counts digits, not characters: with its sign this text is 1001 characters long and
  // still passes.
  EXPECT_TRUE(DecimalText::Check("-" + std::string(1000, '1'), DecimalText::Stored()).empty());
}

TEST(DecimalText, ParsesWithinRangeAndLeavesTheOutputOnFailure) {
  int32_t v = 42;
  EXPECT_TRUE(DecimalText::ToInt("2147483647", v, DecimalText::Stored()));
  EXPECT_EQ(v, 2147483647);
  EXPECT_TRUE(DecimalText::ToInt("-2147483648", v, DecimalText::Stored()));
  EXPECT_EQ(v, -2147483647 - 1);
  EXPECT_TRUE(DecimalText::ToInt(" +0012 ", v, DecimalText::Cell()));
  EXPECT_EQ(v, 12);
  std::string why;
  EXPECT_FALSE(DecimalText::ToInt("2147483648", v, DecimalText::Stored(), &why));
  EXPECT_NE(why.find("32-bit"), std::string::npos);
  EXPECT_FALSE(DecimalText::ToInt("-2147483649", v, DecimalText::Stored()));
  // Twenty digits overflow 64 bits too, so parsing into a wider integer first would not be enough.
  EXPECT_FALSE(DecimalText::ToInt("99999999999999999999", v, DecimalText::Stored()));
  // Still the 12 from the last successful parse, after three failures in a row.
  EXPECT_EQ(v, 12);

  mpz_class big = 7;
  EXPECT_TRUE(DecimalText::ToBigInteger("-123456789012345678901234567890", big, DecimalText::Stored()));
  EXPECT_EQ(big.get_str(), "-123456789012345678901234567890");
  // Leading zeros do not switch the base: read as octal, 00042 would be 34.
  EXPECT_TRUE(DecimalText::ToBigInteger(" +00042 ", big, DecimalText::Cell()));
  EXPECT_EQ(big, 42);
  EXPECT_FALSE(DecimalText::ToBigInteger("4 2", big, DecimalText::Cell(), &why));
  // The reason quotes the character that stopped the parse, here the space between the digits.
  EXPECT_NE(why.find("' '"), std::string::npos);
  EXPECT_EQ(big, 42);
}

}  // namespace
