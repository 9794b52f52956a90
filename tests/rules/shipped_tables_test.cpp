// The rules over the tables we ship: every row the screens will ask about
// gives a complete text (no placeholder left), every pick lands on a row that
// fits it, and the reward figures behave over the whole range of scores.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/random.h"
#include "game/core/store/DataCtrl.h"
#include "rules_fixture.h"

namespace {

using game::DataCtrl;
using game::DropType;
using rules_test::Launch;
using testsupport::TempFolder;

// An empty text fails too, so a lookup that finds nothing cannot pass as a text without
// placeholders.
bool Filled(const std::string& text) { return !text.empty() && text.find_first_of("@#*") == std::string::npos; }

// The member order matters: g needs the folder's path and dc is taken from g. Destruction runs in
// reverse, so the launch ends while its folder still exists.
struct Shipped : ::testing::Test {
  TempFolder dir;
  Launch g{dir.path()};
  DataCtrl& dc = g.dc();
  // A fatal failure in SetUp skips the test body, so no test reads tables that did not load.
  void SetUp() override { ASSERT_TRUE(dc.initData(nullptr)) << dc.TableLoadError; }
};

TEST_F(Shipped, EveryCharacterHasItsUnlockTextAndSkillText) {
  ASSERT_FALSE(dc.CharacterLists.empty());
  std::set<int> kinds;
  for (size_t i = 0; i < dc.CharacterLists.size(); ++i) {
    const game::CharacterList& row = dc.CharacterLists[i];
    kinds.insert(row.unlockedType);
    const std::string desc = dc.GetUnlockDesc(static_cast<int>(i));
    // Kind 1 must have no text at all. Kind 19 is only required to have some text, so a
    // placeholder character is accepted there.
    if (row.unlockedType == 1) EXPECT_EQ(desc, "") << row.nameCn;
    else if (row.unlockedType != 19) EXPECT_TRUE(Filled(desc)) << row.nameCn << ": \"" << desc << '"';
    else EXPECT_FALSE(desc.empty()) << row.nameCn;
    ASSERT_GE(row.skillId, 0);
    ASSERT_LT(row.skillId, static_cast<int>(dc.CharacterSkillLists.size())) << row.nameCn;
  }
  // Without this check a kind missing from the table would leave its branch above untested and the
  // test would still pass.
  for (int kind : {1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19}) EXPECT_TRUE(kinds.count(kind)) << "no row of kind " << kind;
  for (size_t i = 0; i < dc.CharacterSkillLists.size(); ++i) {
    EXPECT_TRUE(Filled(dc.GetCharacterSkillDesc(static_cast<int>(i)))) << "skill " << i;
    EXPECT_FALSE(dc.GetCharacterQuality(static_cast<int>(i)).empty()) << "skill " << i;
  }
}

TEST_F(Shipped, AutomaticUnlocksFollowTheCounters) {
  EXPECT_TRUE(dc.CheckAutoUnlocked().empty()) << "a new player has met nothing";
  // The chain sets all five counters to 1048576. The expected set ignores how large parm is, so
  // this value has to reach the thresholds in the table.
  dc.ReviveTimes = dc.SumPassLVrecord = dc.BestDistance = dc.BestDistanceSuper = dc.MergeMaxLevel = 1 << 20;
  std::set<int> expected;
  // Collected before CheckAutoUnlocked runs again, so the expectation does not depend on any lock
  // state that call might change.
  for (const game::CharacterList& row : dc.CharacterLists)
    if (row.parm > 0 && dc.GetCharacterNewLocked(row.secondId) &&
        std::set<int>{2, 13, 15, 16, 17}.count(row.unlockedType))
      expected.insert(row.secondId);
  std::set<int> got;
  for (const game::DropData& d : dc.CheckAutoUnlocked()) {
    EXPECT_EQ(d.dropType, DropType::CHARACTER);
    // d.id is a position in CharacterLists, while secondId names the character. Both must lead to
    // the same row.
    EXPECT_EQ(dc.CharacterLists[d.id].secondId, d.secondId);
    got.insert(d.secondId);
  }
  EXPECT_FALSE(got.empty());
  EXPECT_EQ(got, expected);
}

TEST_F(Shipped, PicksLandOnFittingRows) {
  // Fixed seeds make a failing pick repeatable. The answer -1 means no pick, so it is ruled out
  // before it is used for a lookup.
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(seed);
    const int stone = dc.GetCharacterRandomId();
    ASSERT_NE(stone, -1);
    // The pick is a secondId, and GetCharacterID turns it into the row's index.
    EXPECT_EQ(dc.CharacterLists[dc.GetCharacterID(stone)].unlockedType, 12);
    const int trial = dc.GetRandomTrialCharacter();
    ASSERT_NE(trial, -1);
    EXPECT_GT(dc.CharacterLists[dc.GetCharacterID(trial)].parm, 0);
    EXPECT_TRUE(dc.GetCharacterNewLocked(trial));
  }
  const int wheel = dc.GetRadomDialCharacterMergeMode();
  ASSERT_NE(wheel, -1);
  EXPECT_EQ(dc.CharacterLists[dc.GetCharacterID(wheel)].unlockedType, 19);
}

TEST_F(Shipped, AchievementAndSignInTexts) {
  ASSERT_FALSE(dc.AchievementLists.empty());
  for (const auto& chain : dc.AchievementLists)
    for (const game::AchievementList& tier : chain) {
      const std::string desc = dc.GetAchievementCondDesc(tier.conditionType, tier.conditionParm);
      EXPECT_TRUE(Filled(desc)) << "type " << tier.conditionType << ": \"" << desc << '"';
      // The completed text has no placeholder and would pass the check above, so it is excluded
      // separately.
      EXPECT_NE(desc, dc.LocalizationData.completed) << "type " << tier.conditionType;
    }
  ASSERT_FALSE(dc.SignAwards.empty());
  for (const game::SignAward& day : dc.SignAwards) {
    const int kind = dc.GetDropType(day.type);
    EXPECT_TRUE(kind == static_cast<int>(DropType::COIN) || (kind >= 3 && kind <= 6)) << day.id;
  }
  EXPECT_FALSE(dc.GetRandomTips().empty());
}

TEST_F(Shipped, ChestAndSuperModeFigures) {
  const auto& c = dc.CommonData;
  ASSERT_GE(c.superRewardChest1.size(), 2u);
  int drops = 0;
  // The scores are the first entry of each chest list and one far above them, with 100 seeds each,
  // which gives 400 draws.
  for (int score : {c.superRewardChest1[0], c.superRewardChest2[0], c.superRewardChest3[0], 1 << 20}) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
      engine::Random::InitState(seed);
      for (const game::DropData& d : dc.GetChestDropData(score)) {
        ++drops;
        EXPECT_EQ(d.dropType, DropType::COIN);
        EXPECT_GT(d.Amount, 0);
        EXPECT_EQ(d.DropPosition, "宝箱掉落");
      }
    }
  }
  // A draw may give nothing, so this makes sure that the checks inside the loop ran at all.
  EXPECT_GT(drops, 0);
  EXPECT_TRUE(dc.GetChestDropData(c.superRewardChest1[0] - 1).empty());
  int last = 0;
  // Visits 0, 37, 74 and so on up to 49987. Carrying the previous figure in last proves that a
  // higher score does not pay less than a lower one.
  for (int score = 0; score <= 50000; score += 37) {
    const int coins = dc.GetSuperRewardCoins(score);
    EXPECT_GE(coins, last) << score;
    last = coins;
  }
  EXPECT_GT(last, 0);
}

}  // namespace
