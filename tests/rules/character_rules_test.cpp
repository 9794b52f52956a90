// The character rules of the data store over small fixture tables: unlock
// texts and conditions, automatic unlocks, video counters, trials, picks,
// upgrades with their analytics event, skill texts, the shop's daily dot and
// the administrator snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/random.h"
#include "game/core/store/DataCtrl.h"
#include "rules_fixture.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using game::DropType;
using rules_test::Character;
using rules_test::Launch;
using testsupport::TempFolder;

// Writes the stored flag directly, so a test can make a character owned without going through the
// store's own unlock call. The key uses the secondId, not the row index.
void Unlock(int secondId) { Prefs::SetInt("characterStateNew" + std::to_string(secondId), 1); }
bool Locked(int secondId) { return DataCtrl::Instance().GetCharacterNewLocked(secondId); }

// One row per unlock kind, secondId = 100 + row index.
void KindTable(DataCtrl& dc) {
  // The position in this array fixes everything the tests expect of a row: index 1 is kind 2 with
  // secondId 101 and parm 20, index 9 is kind 18 with secondId 109 and parm 100. Inserting a kind
  // in the middle shifts every later expectation.
  const int kinds[] = {1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19, 5, 20};
  dc.CharacterLists.clear();
  for (int i = 0; i < static_cast<int>(std::size(kinds)); ++i)
    dc.CharacterLists.push_back(Character(i, 100 + i, kinds[i], 10 * (i + 1)));
  // Replaces the 40 that the loop gave this row, so the expected price text is 500.
  dc.CharacterLists[3].parm = 500;  // the stone character
  game::Localization& L = dc.LocalizationData;
  // The @ marks where the numbers go. Each template has its own wording, so a text taken from the
  // wrong kind fails the comparison.
  L.reviveTimes = "复活@次";
  L.signInDay = "签到@天";
  L.stonesUnlock = "@钻石";
  L.levelScoreUnlock = "关卡@分";
  L.Pass5LevelsUnlock = "五关@";
  L.endlessModeScores = "探索@米";
  L.superModeScores = "超级@分";
  L.MergeUnlock = "合成@级";
  L.videoAdsTimes = "视频@次";
  L.GambleUnlock = "转盘@获得";
}

// Gives every counter a different value, so a description that reads the wrong counter shows the
// wrong number. With ReviveTimes at 3 and a parm of 20, row 1 must read 3/20.
TEST(CharacterRules, UnlockDescriptionByKind) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  KindTable(dc);
  dc.ReviveTimes = 3;
  dc.DailyReward = 4;
  dc.SumPassLVrecord = 77;
  dc.BestDistance = 1200;
  dc.BestDistanceSuper = 900;
  dc.MergeMaxLevel = 6;
  Prefs::SetInt("CharacterVideoAds109", 2);  // the shop's videos of the VIDEOADSAMOUNT row (secondId 109)

  // Keys are row indexes. Progress is shown as counted and is not capped at the goal: row 4 reads
  // 77/50 and row 6 reads 1200/70.
  const std::map<int, std::string> expected = {
      {0, ""},                // free from the start
      {1, "复活3/20次"},      // REVIVETIME
      {2, "签到4/30天"},      // SIGNDAYS
      {3, "500钻石"},         // RANDOMSTONES: the price alone
      {4, "关卡77/50分"},     // LEVELSCORES
      {5, "五关0/60"},        // PASS5LEVELSTIMES: nothing counts it
      {6, "探索1200/70米"},   // ENDLESSDISTANCE
      {7, "超级900/80分"},    // SUPERDISTANCE
      {8, "合成6/90级"},      // MERGELEVEL
      {9, "视频2/100次"},     // VIDEOADSAMOUNT
      {10, "转盘@获得"},      // GAMBLE: the text unchanged
      {11, ""},               // kinds 4 to 11 have no text
      {12, ""},               // nor 20 and above
  };
  for (const auto& [id, text] : expected) EXPECT_EQ(dc.GetUnlockDesc(id), text) << "row " << id;
  EXPECT_EQ(dc.GetUnlockDesc(-1), "");
  EXPECT_EQ(dc.GetUnlockDesc(13), "");  // outside the rows: logged, no text
}

// Checks both sides of the threshold for the kinds that unlock by a counter, then shows that the
// remaining kinds tried stay locked whatever the counters say.
TEST(CharacterRules, ConditionsAndAutomaticUnlocks) {
  struct Case {
    int kind;
    // A pointer to member lets one loop set a different counter of the store for each kind.
    int DataCtrl::*value;
    const char* source;
  };
  const Case cases[] = {
      {2, &DataCtrl::ReviveTimes, "解锁新角色-复活次数达成"},
      {13, &DataCtrl::SumPassLVrecord, "解锁新角色-关卡模式分数达成"},
      {15, &DataCtrl::BestDistance, "解锁新角色-探索模式距离达成"},
      {16, &DataCtrl::BestDistanceSuper, "解锁新角色-超级模式分数达成"},
      {17, &DataCtrl::MergeMaxLevel, "解锁新角色-合成等级达成"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    dc.CharacterLists = {Character(0, 1, 1, 0), Character(1, 7, c.kind, 10)};
    // One below the parm of 10. The same counter at exactly 10 passes further down, so the
    // comparison includes the goal itself.
    dc.*c.value = 9;
    EXPECT_FALSE(dc.IsMeetConditions(1).isTrue) << c.kind;
    // The source text depends on the kind alone and is filled in even while the condition is
    // unmet.
    EXPECT_EQ(dc.IsMeetConditions(1).typeStr, c.source);
    EXPECT_TRUE(dc.CheckAutoUnlocked().empty());
    dc.*c.value = 10;
    EXPECT_TRUE(dc.IsMeetConditions(1).isTrue) << c.kind;
    std::vector<game::DropData> drops = dc.CheckAutoUnlocked();
    ASSERT_EQ(drops.size(), 1u) << c.kind;
    EXPECT_EQ(drops[0].dropType, DropType::CHARACTER);
    // In a drop, id is the row index and secondId is the character's own number. Row 1 holds
    // secondId 7, so mixing them up would fail here.
    EXPECT_EQ(drops[0].id, 1);
    EXPECT_EQ(drops[0].secondId, 7);
    EXPECT_EQ(drops[0].amount, 1);
    // A separate field from amount above, differing just by its capital letter; the rule leaves
    // this one at 0.
    EXPECT_EQ(drops[0].Amount, 0);
    EXPECT_EQ(drops[0].DropPosition, c.source);
    EXPECT_FALSE(drops[0].CallBack);
    EXPECT_TRUE(Locked(7)) << "the reward pop-up unlocks, not the rule";
  }
  // Every other kind is never met; a counter at its maximum does not change that.
  for (int kind : {1, 3, 12, 14, 18, 19}) {
    TempFolder dir;
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    dc.CharacterLists = {Character(0, 1, kind, 1)};
    // A value far above the parm of 1 that still fits an int, so a kind wrongly tied to any of
    // these counters would be met.
    dc.ReviveTimes = dc.SumPassLVrecord = dc.BestDistance = dc.BestDistanceSuper = dc.MergeMaxLevel = 1 << 30;
    dc.DailyReward = 1 << 30;
    EXPECT_EQ(dc.IsMeetConditions(0).isTrue, false) << kind;
    // Kinds without an automatic condition share this general text.
    EXPECT_EQ(dc.IsMeetConditions(0).typeStr, "解锁新角色-成就达成");
    EXPECT_TRUE(dc.CheckAutoUnlocked().empty()) << kind;
  }
}

TEST(CharacterRules, AutomaticUnlocksInFileOrderSkippingOwnedAndFree) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  // Row 0 would pass a plain comparison, since 4 revives is at least 0, so a parm of 0 has to be
  // excluded on its own. Rows 1 and 3 use different kinds to show that the result follows row
  // order and not kind.
  dc.CharacterLists = {Character(0, 1, 2, 0),    // parm 0: never offered
                       Character(1, 5, 17, 3),   // met
                       Character(2, 6, 2, 2),    // met, but owned
                       Character(3, 9, 2, 4)};   // met
  dc.ReviveTimes = 4;
  dc.MergeMaxLevel = 3;
  Unlock(6);
  std::vector<game::DropData> drops = dc.CheckAutoUnlocked();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].secondId, 5);
  EXPECT_EQ(drops[0].DropPosition, "解锁新角色-合成等级达成");
  EXPECT_EQ(drops[1].secondId, 9);
  EXPECT_EQ(drops[1].DropPosition, "解锁新角色-复活次数达成");
  EXPECT_TRUE(Locked(5));
  EXPECT_TRUE(Locked(9));
}

TEST(CharacterRules, IdsUnlockedCountAndSelection) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  // The secondId 8 appears in two rows on purpose, to pin down which one a lookup returns.
  dc.CharacterLists = {Character(0, 3, 1, 0), Character(1, 8, 2, 5), Character(2, 8, 2, 6), Character(3, 11, 2, 5)};
  EXPECT_EQ(dc.GetCharacterID(8), 1);  // the first row holding it
  EXPECT_EQ(dc.GetCharacterID(11), 3);
  EXPECT_EQ(dc.GetCharacterID(4), -1);

  // Starts at a value other than 0, so the checks can tell a returned 0 from a selection that was
  // overwritten. A failed lookup returns 0 and leaves the selection at 2.
  dc.SelectedCharacter = 2;
  EXPECT_EQ(dc.GetLocalCharSecondId(), 0);  // stored 0 (default): no row holds it
  EXPECT_EQ(dc.SelectedCharacter, 2);
  // The stored selection is a secondId, while the call returns the matching row index: 11 is found
  // in row 3.
  Prefs::SetInt("selectedCharacterId", 11);
  EXPECT_EQ(dc.GetLocalCharSecondId(), 3);
  EXPECT_EQ(dc.SelectedCharacter, 3);

  // The result is the number of owned characters minus one: none gives -1, one gives 0, two give
  // 1. The flag checked next to it turns true at the second owned character.
  EXPECT_EQ(dc.GetUnlockedCharacters(), -1);
  EXPECT_FALSE(dc.isGetFirstCharacter());
  Unlock(3);
  EXPECT_EQ(dc.GetUnlockedCharacters(), 0);
  EXPECT_FALSE(dc.isGetFirstCharacter());
  Unlock(11);
  EXPECT_EQ(dc.GetUnlockedCharacters(), 1);
  EXPECT_TRUE(dc.isGetFirstCharacter());
}

TEST(CharacterRules, VideoCountersAndTheVideoUnlock) {
  TempFolder dir;
  {
    // The inner scope ends the launch before the save is reopened, so the checks after it see what
    // reached the disk and not values held in memory.
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    dc.CharacterLists = {Character(0, 1, 1, 0), Character(1, 4, 18, 3)};
    // Takes a row index and returns the videos still to watch, while the setters below take a
    // secondId. Row 1 needs 3, so two views of character 4 leave 1.
    EXPECT_EQ(dc.GetCharSpecificVideoAdsAmount(1), 3);
    dc.SetCharVideoAdsAmount(4);
    dc.SetCharVideoAdsAmount(4);
    EXPECT_EQ(dc.GetCharVideoAdsAmount(4), 2);
    EXPECT_EQ(dc.GetCharSpecificVideoAdsAmount(1), 1);
    EXPECT_TRUE(dc.GetCharFromVideoAds(1).empty());
    dc.SetCharVideoAdsAmount(4);
    // The third view reaches the parm of 3, and now the call returns the drop; one view earlier it
    // was empty.
    std::vector<game::DropData> drops = dc.GetCharFromVideoAds(1);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].dropType, DropType::CHARACTER);
    EXPECT_EQ(drops[0].id, 1);
    EXPECT_EQ(drops[0].secondId, 4);
    EXPECT_EQ(drops[0].amount, 1);
    EXPECT_EQ(drops[0].DropPosition, "人物商店视频解锁");
    EXPECT_EQ(dc.GetCharSpecificVideoAdsAmount(1), 0);

    // This counter has its own key and is separate from the one that drives the unlock above.
    dc.SetCharacterVideoAds(4);
    EXPECT_EQ(dc.GetCharacterVideoAds(4), 1);
    EXPECT_EQ(dc.GetCharacterVideoAds(5), 0);
    EXPECT_TRUE(dc.GetCharFromVideoAds(2).empty());  // no such row
    EXPECT_EQ(dc.GetCharSpecificVideoAdsAmount(-1), 0);
  }
  // Both counters were flushed as they changed.
  auto saved = testsupport::OpenSaved(dir.path());
  // Three views were counted for the unlock and one for the other counter, each stored under its
  // own name followed by the secondId.
  EXPECT_EQ(saved->GetInt("charSpecificVideoAdsAmount4"), 3);
  EXPECT_EQ(saved->GetInt("CharacterVideoAds4"), 1);
}

TEST(CharacterRules, TrialListHoldsACharacterOnce) {
  TempFolder dir;
  {
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    dc.AddCharacterTrialToList(12);
    dc.AddCharacterTrialToList(12);  // a second trial video for the same character
    dc.AddCharacterTrialToList(30);
    EXPECT_EQ(dc.CharacterTrialLists, (std::vector<int>{12, 30}));
    EXPECT_TRUE(dc.IsCharacterInTrial(12));
    dc.RemoveCharacterTrilFromList(12);
    EXPECT_FALSE(dc.IsCharacterInTrial(12)) << "one removal ends the trial";
    dc.RemoveCharacterTrilFromList(99);  // absent: the list is stored anyway
    EXPECT_EQ(dc.CharacterTrialLists, std::vector<int>{30});
  }
  auto saved = testsupport::OpenSaved(dir.path());
  // A list is stored as its length under the plain name and its elements under the name plus an
  // index. After 12 is removed, 30 moves to index 0.
  EXPECT_EQ(saved->GetInt("CharacterTrialListIntList"), 1);
  EXPECT_EQ(saved->GetInt("CharacterTrialListIntList0"), 30);
}

TEST(CharacterRules, RemovalClearsAnIdStoredTwiceByAnOlderSave) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  // Writes the stored layout by hand, because adding through the store refuses a second 12.
  Prefs::SetInt("CharacterTrialListIntList", 3);
  Prefs::SetInt("CharacterTrialListIntList0", 12);
  Prefs::SetInt("CharacterTrialListIntList1", 5);
  Prefs::SetInt("CharacterTrialListIntList2", 12);
  // Loads the list from the preferences into memory; until then the store does not hold the
  // entries written above.
  dc.ReadUserLocalData();
  ASSERT_EQ(dc.CharacterTrialLists, (std::vector<int>{12, 5, 12}));
  dc.RemoveCharacterTrilFromList(12);
  EXPECT_EQ(dc.CharacterTrialLists, std::vector<int>{5});
  EXPECT_FALSE(dc.IsCharacterInTrial(12));
  // The stored length drops from 3 to 1, so both copies are gone from the preferences as well as
  // from memory.
  EXPECT_EQ(Prefs::GetInt("CharacterTrialListIntList"), 1);
}

TEST(CharacterRules, TrialEndsOnlyForTheCharacterOnTrial) {
  struct Case {
    int selected;  // row index
    bool ends;
  };
  // Row 1 holds the character on trial, row 0 holds another one, and 7 lies outside the two rows
  // and must be treated as no match.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{7, false}}) {
    TempFolder dir;
    {
      Launch g(dir.path());
      DataCtrl& dc = g.dc();
      dc.CharacterLists = {Character(0, 2, 1, 0), Character(1, 6, 12, 100)};
      dc.SelectedCharacter = c.selected;
      // A secondId, whereas SelectedCharacter is a row index; the reset has to translate between
      // them before comparing. Row 1 carries secondId 6, so selecting it ends the trial.
      dc.TrialCharId = 6;
      dc.BoxDropShiYong = 2;
      dc.PlayTimes = 3;
      dc.ContinuousFailedTimes = 1;
      dc.AddCharacterTrialToList(6);
      dc.TrialReset();
      EXPECT_EQ(dc.TrialCharId, c.ends ? -1 : 6) << c.selected;
      EXPECT_EQ(dc.BoxDropShiYong, c.ends ? 0 : 2);
      EXPECT_EQ(dc.PlayTimes, c.ends ? 0 : 3);
      EXPECT_EQ(dc.ContinuousFailedTimes, c.ends ? 0 : 1);
      EXPECT_EQ(dc.IsCharacterInTrial(6), !c.ends);
    }
    auto saved = testsupport::OpenSaved(dir.path());
    // Assigning the fields above does not store them, so the key exists just when the reset itself
    // wrote it.
    EXPECT_EQ(saved->HasKey("TrialCharId"), c.ends);
    if (c.ends) {
      EXPECT_EQ(saved->GetInt("TrialCharId"), -1);
      // The default of 9 tells a stored 0 from a missing key.
      EXPECT_EQ(saved->GetInt("BoxDropShiYong", 9), 0);
      EXPECT_EQ(saved->GetInt("playTimes", 9), 0);
      EXPECT_EQ(saved->GetInt("ContinuousFailedTimes", 9), 0);
      EXPECT_EQ(saved->GetInt("CharacterTrialListIntList", 9), 0);
    }
  }
}

TEST(CharacterRules, TrialAvailability) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  // A fresh store offers no trial; the three values set next make it available, and the reset
  // takes it away again.
  EXPECT_FALSE(dc.TrialAvaliable());
  dc.BoxDropShiYong = 1;
  dc.PlayTimes = 4;
  dc.ContinuousFailedTimes = 2;
  EXPECT_TRUE(dc.TrialAvaliable());
  dc.TrialAvaliableReset();
  EXPECT_FALSE(dc.TrialAvaliable());
  EXPECT_EQ(dc.PlayTimes, 0);
  EXPECT_EQ(dc.ContinuousFailedTimes, 0);
  EXPECT_EQ(Prefs::Store().pendingChanges(), 0u) << "each value is flushed";
  EXPECT_TRUE(Prefs::HasKey("BoxDropShiYong"));
}

// Every draw of a pick over many seeds: the set of answers it gave.
template <class F> std::set<int> Answers(F pick) {
  std::set<int> seen;
  // Reseeding before each pick makes the result repeatable. Comparing the whole set then checks
  // two things at once: no forbidden character was drawn, and each permitted one was reached.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    seen.insert(pick());
  }
  return seen;
}

// Narrows the same eight rows by three different rules, and ends by owning everything to check the
// empty case.
TEST(CharacterRules, RandomStoneTrialAndWheelPicks) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  // Picks answer with a secondId, which here is the row index plus one, so an answer given as a
  // row index would not match.
  dc.CharacterLists = {
      Character(0, 1, 1, 0),       // free
      Character(1, 2, 12, 500),    // stone, locked
      Character(2, 3, 12, 800),    // stone, owned
      Character(3, 4, 12, 1500),   // stone, locked
      Character(4, 5, 2, 1000),    // revive kind, locked
      Character(5, 6, 19, 0),      // wheel (merge mode), owned
      Character(6, 7, 19, 0),      // wheel (merge mode), locked
      Character(7, 8, 19, 0),      // wheel (merge mode), locked
  };
  Unlock(1);
  Unlock(3);
  Unlock(6);
  // Of the stone rows with secondIds 2, 3 and 4, character 3 is owned, which leaves 2 and 4.
  EXPECT_EQ(Answers([&] { return dc.GetCharacterRandomId(); }), (std::set<int>{2, 4}));
  // Trial offers: parm above 0, locked, not already offered.
  EXPECT_EQ(Answers([&] { return dc.GetRandomTrialCharacter(); }), (std::set<int>{2, 4, 5}));
  // Character 4 stays locked but has already been offered, so it drops out of the trial picks.
  dc.AddCharacterTrialToList(4);
  EXPECT_EQ(Answers([&] { return dc.GetRandomTrialCharacter(); }), (std::set<int>{2, 5}));
  // The wheel: parm of at least 1000, locked.
  EXPECT_EQ(Answers([&] { return dc.GetRandomDialCharacter(); }), (std::set<int>{4, 5}));
  // The merge-mode wheel: the first locked GAMBLE character by row.
  EXPECT_EQ(dc.GetRadomDialCharacterMergeMode(), 7);
  Unlock(7);
  EXPECT_EQ(dc.GetRadomDialCharacterMergeMode(), 8);
  // Together with 1, 3, 6 and 7 this makes all eight characters owned, so each pick runs out of
  // candidates and returns -1.
  for (int s : {2, 4, 5, 8}) Unlock(s);
  EXPECT_EQ(dc.GetCharacterRandomId(), -1);
  EXPECT_EQ(dc.GetRandomTrialCharacter(), -1);
  EXPECT_EQ(dc.GetRandomDialCharacter(), -1);
  EXPECT_EQ(dc.GetRadomDialCharacterMergeMode(), -1);
}

TEST(CharacterRules, UseCountsAreStoredWithoutAFlush) {
  TempFolder dir;
  {
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    EXPECT_EQ(dc.UseSkin(3), 1);
    EXPECT_EQ(dc.UseSkin(3), 2);
    EXPECT_EQ(dc.UseSkin(4), 1);
    EXPECT_EQ(dc.UseMotion(3), 1);
    // The new count can be read back at once from memory, although it is still waiting to be
    // written.
    EXPECT_EQ(Prefs::GetInt("useSkin3"), 2);
    EXPECT_GT(Prefs::Store().pendingChanges(), 0u);
  }
  // The launch ended without a flush, so the counts are absent from the reopened save.
  EXPECT_FALSE(testsupport::OpenSaved(dir.path())->HasKey("useSkin3"));
}

// Previews an upgrade, applies it, and then checks the level, the reported event and the save
// against the same expected level.
TEST(CharacterRules, UpgradeStepsAndTheirEvent) {
  struct Case {
    int stored, lvUps, lvMax;
    bool isAD;
    int level;
    bool event;
  };
  // The new level is the stored one plus the steps, limited to the maximum: 7 + 5 = 12 becomes 10.
  // An event is expected just when the level really changes, so the rows with 10 of 10 and with 0
  // steps send none.
  const Case cases[] = {
      {8, 1, 10, true, 9, true},
      {9, 1, 10, false, 10, true},   // reaching the maximum is reported too
      {10, 1, 10, false, 10, false}, // already at the maximum: nothing happened
      {7, 5, 10, true, 10, true},    // capped
      {0, 0, 10, true, 0, false},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    {
      Launch g(dir.path());
      DataCtrl& dc = g.dc();
      dc.CharacterLists = {Character(0, 1, 1, 0, "小红"), Character(1, 21, 12, 100, "飞侠")};
      dc.SelectedCharacter = 0;  // another character than the one upgraded
      Prefs::SetInt("CharacterLvUp21", c.stored);
      // Has to come before the upgrade, as the preview starts from the stored level. Called
      // afterwards, the first case would give 10 instead of 9.
      EXPECT_EQ(dc.GetNextCharacterLvUp(21, c.lvUps, c.lvMax), c.level);
      dc.SetCharacterLvUp(21, c.lvUps, c.lvMax, c.isAD);
      EXPECT_EQ(dc.GetCharacterLvUp(21), c.level);
      std::vector<Launch::Event> events = g.Events();
      ASSERT_EQ(events.size(), c.event ? 1u : 0u) << c.stored;
      if (c.event) {
        EXPECT_EQ(events[0].name, "upgrade_Skin");
        // The parameters are compared as one string, so the order of the keys matters, and so does
        // the level being quoted as text.
        std::string expected = "{\"skin_id\":\"21\",\"skin_name\":\"飞侠\",\"aflev\":\"" + std::to_string(c.level) +
                               "\",\"method\":\"" + (c.isAD ? "广告升级" : "钻石升级") + "\"}";
        EXPECT_EQ(events[0].params, expected);
      }
    }
    // The default of -1 separates a stored level of 0 from a missing key.
    EXPECT_EQ(testsupport::OpenSaved(dir.path())->GetInt("CharacterLvUp21", -1), c.level) << "flushed";
  }
}

TEST(CharacterRules, SkillDescriptionsAndQuality) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  game::Localization& L = dc.LocalizationData;
  L.extraCoin = "金币+@%";
  L.extraStone = "钻石+@";
  L.extraScore = "分数+@";
  L.skillShield = "护盾@秒";
  L.skillDouble = "双倍@秒";
  L.skillBombSelf = "自爆范围@";
  // The one template with two places to fill: @ takes the parm and # takes the duration, giving
  // 1.5 and 2.25 in that order.
  L.skillSpeedUp = "加速@倍#秒";
  L.skillSmall = "缩小@秒";
  L.skillBig = "变大@秒";
  L.skillBomb = "炸弹@秒";
  L.skillTriple = "三发@秒";
  L.skillLight = "闪电@";
  L.noSkills = "无技能@";
  L.normal = "普通";
  L.legend = "传说";
  L.epic = "史诗";
  const std::map<int, std::string> expected = {
      {1, "金币+1.5%"}, {2, "钻石+1.5"},   {3, "分数+1.5"},      {4, "护盾2.25秒"},
      {5, "双倍2.25秒"}, {6, "自爆范围7"}, {7, "加速1.5倍2.25秒"}, {8, "缩小2.25秒"},
      {9, "变大2.25秒"}, {10, "炸弹2.25秒"}, {11, "三发2.25秒"},   {12, "闪电1.5"},
      {0, "无技能@"},    {13, "无技能@"},
  };
  for (const auto& [type, text] : expected) {
    game::CharacterSkillList s;
    s.type = type;
    // Parm, duration and range all differ, so the text reveals which one a skill type used: type 6
    // shows the range 7, type 12 the parm 1.5.
    s.parm = 1.5f;
    s.skillTime = 2.25f;
    s.skillRange = 7;
    // Cycles through 0 to 4 as the type changes. Qualities 1 to 3 have names, and the values on
    // either side must give an empty text.
    s.quality = type % 5;
    dc.CharacterSkillLists = {s};
    EXPECT_EQ(dc.GetCharacterSkillDesc(0), text) << type;
    const char* quality[] = {"", "普通", "传说", "史诗", ""};
    EXPECT_EQ(dc.GetCharacterQuality(0), quality[type % 5]) << type;
  }
  game::CharacterSkillList whole;
  whole.type = 4;
  // A whole number of seconds must print as 10, without a decimal part.
  whole.skillTime = 10.0f;
  dc.CharacterSkillLists = {whole};
  EXPECT_EQ(dc.GetCharacterSkillDesc(0), "护盾10秒");
  EXPECT_EQ(dc.GetCharacterSkillDesc(1), "");  // outside the rows
  EXPECT_EQ(dc.GetCharacterQuality(-1), "");
}

TEST(CharacterRules, ShopDotOncePerDeviceDay) {
  TempFolder dir;
  // One minute before midnight, so the 90 second step below lands at 00:00:30 on the next day.
  Launch g(dir.path(), "2026-12-25 23:59:00");
  DataCtrl& dc = g.dc();
  EXPECT_EQ(dc.GetTimeNowFormatZero(), "2026-12-25 00:00:00");
  // Not a date at all; a stored value that cannot be parsed counts as a new day.
  dc.CharacterTipsDatetime = "-";
  EXPECT_TRUE(dc.IsNewDay());
  dc.ResetDay();
  EXPECT_EQ(dc.CharacterTipsDatetime, "2026-12-25 00:00:00");
  EXPECT_FALSE(dc.IsNewDay());
  EXPECT_EQ(testsupport::OpenSaved(dir.path())->GetString("CharacterTipsDatetime"), "2026-12-25 00:00:00");
  g.world.Step(90.0f);  // past midnight on the device clock
  EXPECT_EQ(dc.GetTimeNowFormatZero(), "2026-12-26 00:00:00");
  EXPECT_TRUE(dc.IsNewDay());
  dc.ResetDay();
  EXPECT_FALSE(dc.IsNewDay());
  dc.CharacterTipsDatetime = "garbled";  // a damaged save shows the dot
  EXPECT_TRUE(dc.IsNewDay());
}

TEST(CharacterRules, WholeDaysTruncateTowardZero) {
  struct Case {
    const char* from;
    const char* to;
    bool ok;
    int days;
  };
  // The two 14 hour gaps, one forward and one backward, must both give 0; rounding down would turn
  // the backward one into -1. The last two rows hold text that is not a date and a month 13, and
  // both are refused.
  const Case cases[] = {
      {"2026-12-25 00:00:00", "2026-12-26 00:00:00", true, 1},
      {"2026-12-25 10:00:00", "2026-12-26 00:00:00", true, 0},
      {"2026-12-25 00:00:00", "2027-01-04 00:00:00", true, 10},
      {"2026-12-26 00:00:00", "2026-12-25 00:00:00", true, -1},
      {"2026-12-26 10:00:00", "2026-12-25 20:00:00", true, 0},
      {"-", "2026-12-25 00:00:00", false, 0},
      {"2026-12-25 00:00:00", "2026-13-01 00:00:00", false, 0},
  };
  TempFolder dir;
  Launch g(dir.path());
  for (const Case& c : cases) {
    int days = 0;
    EXPECT_EQ(DataCtrl::WholeDaysBetween(c.from, c.to, days), c.ok) << c.from << " " << c.to;
    // The day count is checked just after a successful parse, as a refused pair promises nothing
    // about it.
    if (c.ok) {
      EXPECT_EQ(days, c.days) << c.from << " " << c.to;
    }
  }
}

TEST(CharacterRules, AdministratorSnapshotRelocksWhatWasLocked) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  Unlock(0);
  Unlock(1);
  // The snapshot has to be taken before the mass unlock, because it records which characters are
  // locked at that moment.
  dc.RecoredNoUnlocked();
  for (int id = 0; id < 60; ++id) dc.SetCharacterNewUnlocked(id);
  dc.ResumeNoUnlocked();
  EXPECT_FALSE(Locked(0));
  EXPECT_FALSE(Locked(1));
  // Ids 2 to 59 were locked when the snapshot was taken and are locked again; 0 and 1 were owned
  // before and stay owned.
  for (int id = 2; id < 60; ++id) EXPECT_TRUE(Locked(id)) << id;
  EXPECT_TRUE(dc.noUnlockList.empty());
  // A second close without a new opening changes nothing.
  dc.SetCharacterNewUnlocked(5);
  // The list was emptied by the first close, so character 5, unlocked since then, is left alone.
  dc.ResumeNoUnlocked();
  EXPECT_FALSE(Locked(5));
}

// Three launches share one folder: the first opens the panel and ends, the second reopens and
// closes it, and the third reads the result from the save.
TEST(CharacterRules, AdministratorSnapshotSurvivesAKilledProcessAndAReopening) {
  TempFolder dir;
  {
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    dc.SetCharacterNewUnlocked(0);
    dc.SetCharacterNewUnlocked(4);
    dc.RecoredNoUnlocked();  // the panel opens...
    for (int id = 0; id < 60; ++id) dc.SetCharacterNewUnlocked(id);
  }  // ...and the process is killed with it open
  {
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    // The mass unlock reached the disk, so at this point the flags alone can no longer tell who
    // was owned before.
    for (int id = 0; id < 60; ++id) EXPECT_FALSE(Locked(id));
    // Everything is unlocked by now, so a fresh recording would find nothing to lock again. The
    // snapshot from the first launch must survive this call.
    dc.RecoredNoUnlocked();  // opened again (the stored switch opens it at every scene load)
    for (int id = 0; id < 60; ++id) dc.SetCharacterNewUnlocked(id);
    dc.ResumeNoUnlocked();
  }
  // A new launch, so the locks checked below come from the save and not from the memory of the one
  // that closed the panel.
  Launch g(dir.path());
  EXPECT_FALSE(Locked(0));
  EXPECT_FALSE(Locked(4));
  for (int id = 0; id < 60; ++id)
    EXPECT_EQ(Locked(id), id != 0 && id != 4) << id;
}

}  // namespace
