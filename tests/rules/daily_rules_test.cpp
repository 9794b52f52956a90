// The daily, achievement and reward rules of the data store over small
// fixture tables: the day's task values, sign-in, reward kinds, achievement
// texts, video counters, tips, menu music, the day change, the chest drop and
// the super-mode coin figure.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "rules_fixture.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using game::DropType;
using rules_test::Character;
using rules_test::Launch;
using testsupport::TempFolder;

// The first six keys hold progress counters and the last six hold claim flags in task order, so
// the flag of task n sits at index 5 + n. ClaimFlagsAndTheirReset depends on that order.
const char* const kDailyKeys[] = {"dayShootObs", "dayThroughLevel", "dayLookAd", "dayCostStone",
                                  "daySpecialModePlayTime", "dayRelive", "dayOneGet", "dayTwoGet",
                                  "dayThreeGet", "dayFourGet", "dayFiveGet", "daySixGet"};
// The day change clears these along with kDailyKeys, so its test seeds both lists with nonzero
// values and expects zeros afterwards.
const char* const kPlayCountKeys[] = {"endlessPlayTimes", "superPlayTimes", "endlessAddTimes", "superAddTimes"};

TEST(DailyRules, ClaimFlagsAndTheirReset) {
  TempFolder dir;
  {
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    // Pointers to members let one loop reach six separate fields. The entry for a task is at index
    // task - 1, so the order must follow the task ids.
    int DataCtrl::*const flags[] = {&DataCtrl::DayOneGet,  &DataCtrl::DayTwoGet,  &DataCtrl::DayThreeGet,
                                    &DataCtrl::DayFourGet, &DataCtrl::DayFiveGet, &DataCtrl::DaySixGet};
    // Flushing here brings the pending count to zero, so any change counted after the next loop
    // could come only from the ids outside the range.
    Prefs::Save();
    for (int task : {0, 7, -1}) dc.SetDailyTaskClear(task);
    EXPECT_EQ(Prefs::Store().pendingChanges(), 0u) << "ids outside 1 to 6 do nothing";
    for (int task = 1; task <= 6; ++task) {
      dc.SetDailyTaskClear(task);
      EXPECT_EQ(dc.*flags[task - 1], 1) << task;
      // Task 1 reads index 6, dayOneGet, and task 6 reads index 11, daySixGet.
      EXPECT_EQ(Prefs::GetInt(kDailyKeys[5 + task]), 1) << task;
    }
    EXPECT_GT(Prefs::Store().pendingChanges(), 0u) << "claims wait for the next flush";
    Prefs::Save();
    // The counters are set in memory and one also in the store, so the reset has to clear both
    // places to pass.
    dc.DayShootFallObsNums = 40;
    dc.DayReliveNums = 2;
    Prefs::SetInt("dayShootObs", 40);
    dc.ResetDailyTaskData();
    for (int task = 1; task <= 6; ++task) EXPECT_EQ(dc.*flags[task - 1], 0);
    EXPECT_EQ(dc.DayShootFallObsNums, 0);
    EXPECT_EQ(dc.DayReliveNums, 0);
    // The fallback of -1 tells a stored 0 from a missing key: the reset must write zeros, not
    // delete the entries.
    for (const char* key : kDailyKeys) EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
  }
  // Not flushed: the last flush kept the claims.
  auto saved = testsupport::OpenSaved(dir.path());
  // The claims were flushed before the reset, so the file still holds 1 although the store in
  // memory had gone to 0. A caller that needs the reset on disk must flush it.
  EXPECT_EQ(saved->GetInt("dayOneGet"), 1);
}

TEST(DailyRules, SignInAvailability) {
  struct Case {
    bool gotTime;
    const char* lastSignIn;
    int dailyReward;
    const char* dateNow;
    bool can;
  };
  // The deciding figure is the number of whole days from the last sign-in to DateNow. Midnight to
  // midnight is one day and allows a claim, while 10:00 to the next midnight is 14 hours, so zero
  // days. A DailyReward of 0 skips that rule, but not the need for server time and a set day.
  const Case cases[] = {
      {false, "2026-12-20 00:00:00", 3, "2026-12-25 00:00:00", false},  // no server time
      {true, "-", 0, "2026-12-25 00:00:00", false},                    // never set
      {true, "2026-12-25 00:00:00", 0, "2026-12-25 00:00:00", true},   // nothing claimed yet: the first day too
      {true, "2026-12-25 00:00:00", 3, "2026-12-25 00:00:00", false},  // claimed today
      {true, "2026-12-24 00:00:00", 3, "2026-12-25 00:00:00", true},
      {true, "2026-12-24 10:00:00", 3, "2026-12-25 00:00:00", false},  // 14 hours: no whole day yet
      {true, "2026-12-26 00:00:00", 3, "2026-12-25 00:00:00", false},  // clock set back
      {true, "garbled text", 3, "2026-12-25 00:00:00", true},          // a damaged day: claim again
  };
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  for (const Case& c : cases) {
    dc.IsGotTime = c.gotTime;
    dc.LastSignInTime = c.lastSignIn;
    dc.DailyReward = c.dailyReward;
    dc.DateNow = c.dateNow;
    EXPECT_EQ(dc.CanSignIn(), c.can) << c.lastSignIn << " " << c.dailyReward << " " << c.dateNow;
  }
}

TEST(DailyRules, AutomaticSignInScreen) {
  TempFolder dir;
  Launch g(dir.path(), "2026-12-25 09:00:00");
  DataCtrl& dc = g.dc();
  // The stored day equals the launch day, so a new day cannot be the reason for the first true
  // answer; the level count of 10 must be.
  dc.LocalLastLoginTime = "2026-12-25 00:00:00";
  Prefs::SetInt("LevelNum_Key", 10);
  EXPECT_TRUE(dc.ShowDailySign());  // the tenth level, once
  EXPECT_EQ(dc.FirstDayAutoShowSignInTenLevel, 1);
  // The file is read while the game is still running and the test has made no flush, so the
  // one-time flag must already be on disk when ShowDailySign returns.
  EXPECT_EQ(testsupport::OpenSaved(dir.path())->GetInt("FirstDayAutoShowSignInTenLevel"), 1);
  EXPECT_FALSE(dc.ShowDailySign());  // same day
  // The ten-level flag is spent by now, so this true answer comes from the stored day being
  // earlier than today.
  dc.LocalLastLoginTime = "2026-12-24 00:00:00";
  EXPECT_TRUE(dc.ShowDailySign());
  dc.LocalLastLoginTime = "-";
  EXPECT_FALSE(dc.ShowDailySign());
  // CanResetDailyTaskTime is checked against DateNow, which is why both dates are set here. An
  // unset DateNow of "-" gives false even though the stored day is old.
  dc.LocalLastLoginTime = "2026-12-24 00:00:00";
  dc.DateNow = "2026-12-25 00:00:00";
  EXPECT_TRUE(dc.CanResetDailyTaskTime());
  dc.DateNow = "-";
  EXPECT_FALSE(dc.CanResetDailyTaskTime());
}

TEST(DailyRules, RewardKindOfASignInRow) {
  TempFolder dir;
  Launch g(dir.path());
  // Types 2 to 5 each have a kind of their own. The other values tried, negative and too large
  // ones included, fall back to coins, so an unknown type in a row still yields a valid kind.
  const std::map<int, DropType> expected = {
      {-1, DropType::COIN},     {0, DropType::COIN},      {1, DropType::COIN},  {2, DropType::TANK},
      {3, DropType::CHARACTER}, {4, DropType::MOTION},    {5, DropType::SCENE}, {6, DropType::COIN},
      {11, DropType::COIN},
  };
  for (const auto& [type, kind] : expected)
    EXPECT_EQ(g.dc().GetDropType(type), static_cast<int>(kind)) << type;
}

TEST(DailyRules, AchievementTextsAndProgress) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  game::Localization& L = dc.LocalizationData;
  // The @ in each template is the place where the condition's parameter goes, so 10 in the level
  // text gives "通过10关".
  L.condDescLevelClear = "通过@关";
  L.condDescLevelFailed = "失败@次";
  L.condDescDestroyAmount = "击碎@个方块";
  L.condDescBoomAmount = "引爆@个炸弹";
  L.condDescTankAmount = "获得@辆战车";
  L.condDescCharAmount = "解锁@个角色";
  L.condDescMotionAmount = "获得@个动作";
  L.condDescLoginDays = "登录@天";
  L.completed = "已完成@";
  dc.CharacterLists = {Character(0, 1, 1, 0), Character(1, 2, 12, 100), Character(2, 3, 12, 100)};
  // Characters 1 and 3 are marked as owned and character 2 is not. With the starting character
  // left out, the count for type 7 is 1.
  Prefs::SetInt("characterStateNew1", 1);
  Prefs::SetInt("characterStateNew3", 1);  // one besides the starting character
  // CurrentLevel is the level being played, not the number cleared: 5 means four cleared, which
  // gives "4/10" in the first case.
  dc.CurrentLevel = 5;
  dc.levelFailedTimes = 2;
  dc.BrokenBalls = 300;
  dc.brokenBooms = 12;
  dc.LoginDays = 4;

  struct Case {
    int type, parm;
    const char* desc;
    const char* progress;
    const char* progressed;
  };
  // The two progress texts differ once a goal is met: GetAchievementProgress turns empty, while
  // GetAchievementedProgress still shows the figures. The latter is not capped for type 5, where
  // 12 bombs against a goal of 10 read "12/10". Types 6 and 8 have a description but no progress
  // text. Types without a description of their own get the completed text with its @ left in
  // place.
  const Case cases[] = {
      {1, 10, "通过10关", "4/10", "4/10"},
      {1, 4, "通过4关", "", "4/4"},
      {2, 5, "失败5次", "2/5", "2/5"},
      {3, 5, "已完成@", "", ""},
      {4, 1000, "击碎1000个方块", "300/1000", "300/1000"},
      {5, 10, "引爆10个炸弹", "", "12/10"},
      {6, 5, "获得5辆战车", "", ""},
      {7, 3, "解锁3个角色", "1/3", "1/3"},
      {8, 2, "获得2个动作", "", ""},
      {9, 7, "登录7天", "4/7", "4/7"},
      {0, 7, "已完成@", "", ""},
      {10, 7, "已完成@", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dc.GetAchievementCondDesc(c.type, c.parm), c.desc) << c.type;
    EXPECT_EQ(dc.GetAchievementProgress(c.type, c.parm), c.progress) << c.type << "/" << c.parm;
    EXPECT_EQ(dc.GetAchievementedProgress(c.type, c.parm), c.progressed) << c.type << "/" << c.parm;
  }
  // Level 11 means ten cleared, which exactly meets the goal of 10, so the open progress
  // disappears and the finished one reads "10/10".
  dc.CurrentLevel = 11;
  EXPECT_EQ(dc.GetAchievementProgress(1, 10), "");
  EXPECT_EQ(dc.GetAchievementedProgress(1, 10), "10/10");
}

TEST(DailyRules, AchievementClaimsAndModes) {
  TempFolder dir;
  {
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    dc.LocalizationData.modeLevel = "关卡模式";
    dc.LocalizationData.modeEndless = "黑夜模式";
    dc.LocalizationData.modeAny = "任意模式";
    EXPECT_EQ(dc.GetModeDesc(1), "关卡模式");
    EXPECT_EQ(dc.GetModeDesc(2), "黑夜模式");
    EXPECT_EQ(dc.GetModeDesc(3), "任意模式");
    EXPECT_EQ(dc.GetModeDesc(0), "");
    // The icon index does not follow the mode number: modes 1 and 2 map to 2 and 1, and both mode
    // 3 and the unknown mode 0 use 4.
    EXPECT_EQ(dc.GetModeIconIndex(2), 1);
    EXPECT_EQ(dc.GetModeIconIndex(1), 2);
    EXPECT_EQ(dc.GetModeIconIndex(3), 4);
    EXPECT_EQ(dc.GetModeIconIndex(0), 4);

    EXPECT_EQ(dc.GetAchievementCleared(3), 0);
    dc.SetAchievementClear(3);
    // A clear adds one to a counter and does not set a flag, so repeating it for the same id gives
    // 2. Other ids keep their own count.
    dc.SetAchievementClear(3);
    EXPECT_EQ(dc.GetAchievementCleared(3), 2);
    EXPECT_EQ(dc.GetAchievementCleared(4), 0);
  }
  // The test makes no flush, so the clear itself has to bring the count to disk under the key
  // "achievement" followed by the id.
  EXPECT_EQ(testsupport::OpenSaved(dir.path())->GetInt("achievement3"), 2);
}

TEST(DailyRules, VideoCounters) {
  struct Case {
    game::ADType kind;
    int revive, dbl, video;
  };
  // Each kind raises the overall video count by one. REVIVE and DOUBLE also raise a counter of
  // their own, while the other two kinds raise no second one.
  const Case cases[] = {{game::ADType::REVIVE, 1, 0, 1},
                        {game::ADType::DOUBLE, 0, 1, 1},
                        {game::ADType::VIDEO, 0, 0, 1},
                        {game::ADType::FULLAD, 0, 0, 1}};
  // A fresh folder and launch for each kind keep the counts from adding up between cases, so every
  // expected figure is 0 or 1.
  for (const Case& c : cases) {
    TempFolder dir;
    {
      Launch g(dir.path());
      DataCtrl& dc = g.dc();
      dc.AddVideoAdsAmount(c.kind);
      EXPECT_EQ(dc.ReviveTimes, c.revive);
      EXPECT_EQ(dc.DoubleAdsAmount, c.dbl);
      EXPECT_EQ(dc.VideoAdsAmount, c.video);
    }
    // The counters are read back from disk without an explicit flush, so AddVideoAdsAmount must
    // save them itself.
    auto saved = testsupport::OpenSaved(dir.path());
    EXPECT_EQ(saved->GetInt("reviveTimes"), c.revive);
    EXPECT_EQ(saved->GetInt("doubleAdsAmount"), c.dbl);
    EXPECT_EQ(saved->GetInt("videoAdsAmount"), c.video);
  }
}

TEST(DailyRules, LoadingTips) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  EXPECT_EQ(dc.GetRandomTips(), "");  // no rows: no tip, logged
  game::Tips a, b;
  a.tips = "小心炸弹";
  b.tips = "长按释放技能";
  dc.TipsLists = {a, b};
  std::map<std::string, int> seen;
  // Fixed seeds make the run repeatable. Two tips over 100 draws should come up about 50 times
  // each, so a floor of 20 leaves wide room and still catches a draw that favours one row.
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    engine::Random::InitState(seed);
    ++seen[dc.GetRandomTips()];
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen["小心炸弹"], 20);
  EXPECT_GT(seen["长按释放技能"], 20);
}

TEST(DailyRules, MenuMusic) {
  struct Case {
    int sources;
    int bgm;
    std::set<int> answers;
  };
  // The draw covers tracks 2 to 7. When it gives 7 and the character's bgm is usable, the
  // character's track replaces it: bgm 3 comes out as 12. A bgm of -1 means no music of its own,
  // so 7 stays. With 40 sources or fewer the draw is not used and the answer is 2.
  const Case cases[] = {
      {45, 3, {2, 3, 4, 5, 6, 12}},  // the top draw (7) plays the character's own music
      {45, -1, {2, 3, 4, 5, 6, 7}},
      {45, 40, {2, 3, 4, 5, 6, 7}},  // its music beyond the list: the top track instead
      {40, -1, {2}},
      {39, 3, {2}},                  // too short a list: the normal theme
  };
  for (const Case& c : cases) {
    TempFolder dir;
    Launch g(dir.path());
    DataCtrl& dc = g.dc();
    game::CharacterList row = Character(0, 1, 1, 0);
    row.bgm = c.bgm;
    dc.CharacterLists = {row};
    dc.SelectedCharacter = 0;
    auto* audio = engine::CreateGameObject("AudioManager")->AddComponent<game::AudioCtrl>();
    // The sources stay default-made, since the choice of a track depends on how many there are and
    // not on what they hold.
    audio->audioBGMSources.resize(static_cast<size_t>(c.sources));
    std::set<int> seen;
    // With six possible answers, 300 seeds are plenty to meet each of them, so the set can be
    // compared for equality and not just for membership.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      engine::Random::InitState(seed);
      seen.insert(static_cast<int>(dc.GetRandomBGM()));
    }
    EXPECT_EQ(seen, c.answers) << c.sources << " sources, bgm " << c.bgm;
  }
  TempFolder dir;
  Launch g(dir.path());
  EXPECT_EQ(g.dc().GetRandomBGM(), game::AudioBGMType::BGMNORMAL);  // no audio component
}

TEST(DailyRules, DayChangeOncePerDeviceDay) {
  TempFolder dir;
  {
    Launch g(dir.path(), "2026-12-25 23:58:00");
    DataCtrl& dc = g.dc();
    for (const char* key : kDailyKeys) Prefs::SetInt(key, 3);
    for (const char* key : kPlayCountKeys) Prefs::SetInt(key, 2);
    Prefs::Save();
    // This loads the seeded 3s and 2s into the fields. Without it the zero checks after GetTicket
    // could pass on fields that had never held anything else.
    dc.ReadUserLocalData();
    ASSERT_EQ(dc.LocalLastLoginTime, "-");
    dc.GetTicket();  // never reset before: resets and remembers today
    EXPECT_EQ(dc.LocalLastLoginTime, "2026-12-25 00:00:00");
    EXPECT_EQ(dc.EndlessPlayTimes + dc.SuperPlayTimes + dc.EndlessAddedTimes + dc.SuperAddedTimes, 0);
    EXPECT_EQ(dc.DayShootFallObsNums + dc.DayOneGet + dc.DaySixGet, 0);

    // Nonzero values after the first reset show whether the second GetTicket wrongly resets again
    // on the same day.
    dc.EndlessPlayTimes = 1;
    dc.DayThroughLevelNums = 5;
    dc.GetTicket();  // same day: nothing
    EXPECT_EQ(dc.EndlessPlayTimes, 1);
    EXPECT_EQ(dc.DayThroughLevelNums, 5);

    // 23:58:00 plus 180 seconds is 00:01:00 on the 26th, so the next GetTicket sees a later date
    // than the stored one.
    g.world.Step(180.0f);  // the device clock passes midnight
    dc.GetTicket();
    EXPECT_EQ(dc.LocalLastLoginTime, "2026-12-26 00:00:00");
    EXPECT_EQ(dc.EndlessPlayTimes, 0);
    EXPECT_EQ(dc.DayThroughLevelNums, 0);
  }
  auto saved = testsupport::OpenSaved(dir.path());
  EXPECT_EQ(saved->GetString("localLastLoginTime"), "2026-12-26 00:00:00");
  // The fallback of -1 makes a missing key fail: the zeros must have been written out.
  for (const char* key : kPlayCountKeys) EXPECT_EQ(saved->GetInt(key, -1), 0) << key;
  for (const char* key : kDailyKeys) EXPECT_EQ(saved->GetInt(key, -1), 0) << key;
}

// A process killed right after a day change must not start the new day with
// yesterday's claims: the day it stored and the reset values reach the disk together.
TEST(DailyRules, DayChangeIsFlushedWithTheDay) {
  TempFolder dir;
  {
    Launch g(dir.path(), "2026-12-25 08:00:00");
    for (const char* key : kDailyKeys) Prefs::SetInt(key, 1);
    Prefs::SetString("localLastLoginTime", "2026-12-24 00:00:00");
    // Yesterday's date and claims are put on disk first, so the file starts in the state that a
    // half-written day change would leave partly in place.
    Prefs::Save();
    g.dc().ReadUserLocalData();
    g.dc().GetTicket();
  }  // killed: no pause, no quit
  auto saved = testsupport::OpenSaved(dir.path());
  EXPECT_EQ(saved->GetString("localLastLoginTime"), "2026-12-25 00:00:00");
  for (const char* key : kDailyKeys) EXPECT_EQ(saved->GetInt(key, -1), 0) << key;
}

TEST(DailyRules, DayChangeOnStoredDays) {
  struct Case {
    const char* stored;
    bool resets;
  };
  // A reset needs a stored day that is unset, unreadable or earlier than today. An equal or later
  // day keeps the counters and the stored text, so turning the clock back does not hand out a
  // second set of daily tries.
  const Case cases[] = {
      {"-", true},
      {"", true},
      {"2026-12-24 00:00:00", true},
      {"2026-12-25 00:00:00", false},
      {"2026-12-27 00:00:00", false},  // clock set back: keep the day's values
      {"ab", false},                  // two characters: left alone
      {"not a date", true},            // damaged: replaced by today
  };
  for (const Case& c : cases) {
    TempFolder dir;
    Launch g(dir.path(), "2026-12-25 12:00:00");
    DataCtrl& dc = g.dc();
    // The day goes straight into the field without passing through the store, so GetTicket is
    // judged on the value in memory.
    dc.LocalLastLoginTime = c.stored;
    dc.SuperPlayTimes = 4;
    dc.DayLookADNums = 2;
    dc.GetTicket();
    EXPECT_EQ(dc.SuperPlayTimes, c.resets ? 0 : 4) << '"' << c.stored << '"';
    EXPECT_EQ(dc.DayLookADNums, c.resets ? 0 : 2) << '"' << c.stored << '"';
    EXPECT_EQ(dc.LocalLastLoginTime, c.resets ? "2026-12-25 00:00:00" : c.stored);
  }
}

TEST(DailyRules, DayChangeWhenTheApplicationResumes) {
  TempFolder dir;
  Launch g(dir.path(), "2026-12-25 23:00:00");
  DataCtrl& dc = g.dc();
  dc.LocalLastLoginTime = "2026-12-24 00:00:00";
  dc.SuperAddedTimes = 3;
  // This pause and resume happens with an old stored day, so a day change would be due; what holds
  // it back is that GetTicket has not run yet.
  g.world.SetPaused(true);
  g.world.Step(60.0f);
  g.world.SetPaused(false);
  EXPECT_EQ(dc.SuperAddedTimes, 3) << "before start-up has run a day change, a resume changes nothing";
  dc.GetTicket();  // the game scene opens
  EXPECT_EQ(dc.SuperAddedTimes, 0);
  dc.SuperAddedTimes = 3;
  g.world.SetPaused(true);
  g.world.SetPaused(false);
  EXPECT_EQ(dc.SuperAddedTimes, 3) << "same day";
  g.world.SetPaused(true);
  // 23:00:00 plus the earlier 60 seconds and these 7200 gives 01:01:00 on the 26th. The counters
  // hold while paused, because the check runs on the resume and not when the clock passes
  // midnight.
  g.world.Step(7200.0f);  // two hours in the background, past midnight
  EXPECT_EQ(dc.SuperAddedTimes, 3);
  g.world.SetPaused(false);
  EXPECT_EQ(dc.SuperAddedTimes, 0);
  EXPECT_EQ(dc.LocalLastLoginTime, "2026-12-26 00:00:00");
}

// The chest fixture: bands of the sample figures and a coin table.
void ChestData(DataCtrl& dc) {
  // Each band is a pair: the score from which it applies, then its drop chance on a draw of 1 to
  // 99.
  dc.CommonData.superRewardChest1 = {1000, 50};
  dc.CommonData.superRewardChest2 = {3000, 70};
  dc.CommonData.superRewardChest3 = {6000, 90};
  // The chip amount is drawn from 2 up to but not including 5, so 2, 3 or 4.
  dc.CommonData.chestSceneChips = {2, 5};
  // The fields are the row number, the kind (1 for coins, 2 for scene chips), the amount and the
  // weight.
  game::BoxRewardList a{1, 1, 100, 1}, b{2, 1, 300, 5};
  dc.BoxRewardLists = {a, b};
}

// The drops of one score over many seeds.
std::vector<std::vector<game::DropData>> Chests(DataCtrl& dc, int score, int seeds = 400) {
  std::vector<std::vector<game::DropData>> out;
  for (uint64_t seed = 1; seed <= static_cast<uint64_t>(seeds); ++seed) {
    // Reseeding before each chest makes every result depend on its seed alone, so a failure can be
    // repeated and the order of earlier draws has no effect.
    engine::Random::InitState(seed);
    out.push_back(dc.GetChestDropData(score));
  }
  return out;
}

// An empty list means that the chest gave nothing, so this counts the chests that gave at least
// one drop.
int Dropped(const std::vector<std::vector<game::DropData>>& chests) {
  int n = 0;
  for (const auto& c : chests) n += c.empty() ? 0 : 1;
  return n;
}

TEST(ChestRules, BandsAndChances) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  ChestData(dc);
  EXPECT_EQ(Dropped(Chests(dc, 999)), 0) << "below every band";
  EXPECT_EQ(Dropped(Chests(dc, -5)), 0);
  // The band is the highest one reached: its chance alone decides.
  struct Case {
    int score;
    std::vector<int> band1, band2, band3;
    bool always, never;
  };
  // The chances 0, 99 and 100 remove the luck, since draws run from 1 to 99. At 3500 the second
  // band applies, and its chance of 0 blocks the drop although both neighbours have 100. The
  // scores 6000 and 1000 sit exactly on a threshold and already count as reaching it.
  const Case cases[] = {
      {3500, {1000, 100}, {3000, 0}, {6000, 100}, false, true},
      {3500, {1000, 0}, {3000, 99}, {6000, 0}, true, false},
      {6000, {1000, 0}, {3000, 0}, {6000, 99}, true, false},
      {1000, {1000, 99}, {3000, 0}, {6000, 0}, true, false},
  };
  for (const Case& c : cases) {
    dc.CommonData.superRewardChest1 = c.band1;
    dc.CommonData.superRewardChest2 = c.band2;
    dc.CommonData.superRewardChest3 = c.band3;
    int n = Dropped(Chests(dc, c.score, 200));
    EXPECT_EQ(n, c.always ? 200 : c.never ? 0 : n) << c.score;
  }
  // The sample band [3000, 70]: draws of 1 to 99, at most 70 drop.
  ChestData(dc);
  int n = Dropped(Chests(dc, 3500, 1000));
  // Seventy of the 99 possible draws give a drop, about 707 in 1000 chests. The bounds leave
  // roughly 80 on either side.
  EXPECT_GT(n, 620);
  EXPECT_LT(n, 790);
}

TEST(ChestRules, CoinRowsInProportionToNumberTimesWeight) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  ChestData(dc);
  // Score 10 is below the first two bands, but a threshold of 0 puts it in the third one.
  dc.CommonData.superRewardChest3 = {0, 99};  // always drops
  // Row 1 (weight 1) and row 2 (weight 5): c = 11, d in 1 to 9, row 1 only for d = 1.
  std::map<int, int> byAmount;
  // Row 1 adds 1 x 1 and row 2 adds 2 x 5, which makes the total of 11. One draw in nine picks row
  // 1, so about 100 of the 900 chests should pay 100 coins and about 800 should pay 300.
  for (const auto& chest : Chests(dc, 10, 900)) {
    ASSERT_EQ(chest.size(), 1u);
    const game::DropData& d = chest[0];
    EXPECT_EQ(d.dropType, DropType::COIN);
    EXPECT_EQ(d.id, 1);
    EXPECT_EQ(d.secondId, 1);
    EXPECT_EQ(d.DropPosition, "宝箱掉落");
    EXPECT_FALSE(d.CallBack);
    EXPECT_EQ(d.Amount, d.amount) << "the coins travel in the big amount the pop-up pays";
    ++byAmount[d.amount];
  }
  EXPECT_EQ(byAmount.size(), 2u);
  EXPECT_GT(byAmount[100], 60);
  EXPECT_LT(byAmount[100], 150);
  EXPECT_GT(byAmount[300], 750);
}

TEST(ChestRules, SceneChipRowsAndShortTables) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  ChestData(dc);
  dc.CommonData.superRewardChest3 = {0, 99};
  // A scene-chip row first and no coin row: the walk ends at row 0.
  game::BoxRewardList chip{1, 2, 1, 4};
  dc.BoxRewardLists = {chip};
  EXPECT_EQ(Dropped(Chests(dc, 10, 50)), 0) << "the scene list is empty: no drop";
  // Row 0 keeps its default values and row 1 gets a recognisable secondId. The expected id 1 with
  // secondId 42 shows that the drop takes row 1 and copies that row's second id.
  dc.SceneLists.resize(2);
  dc.SceneLists[1].secondId = 42;
  for (const auto& chest : Chests(dc, 10, 100)) {
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0].dropType, DropType::SCENECHIP);
    EXPECT_EQ(chest[0].id, 1);
    EXPECT_EQ(chest[0].secondId, 42);
    // These bounds are the chestSceneChips pair {2, 5}, with the upper one left out. The amount of
    // 1 in the chest row is not used for chips.
    EXPECT_GE(chest[0].amount, 2);
    EXPECT_LT(chest[0].amount, 5);
  }
  game::BoxRewardList other{1, 3, 1, 4};
  dc.BoxRewardLists = {other};
  EXPECT_EQ(Dropped(Chests(dc, 10, 20)), 0) << "another kind gives nothing";
  dc.BoxRewardLists.clear();
  EXPECT_EQ(Dropped(Chests(dc, 10, 20)), 0) << "an empty chest table";
  ChestData(dc);
  dc.CommonData.superRewardChest3 = {6000};  // one value: that band is skipped
  dc.CommonData.superRewardChest2.clear();
  // Score 9000 would reach all three bands, but the one-value third and the empty second are
  // passed over, so the first decides, and its chance of 99 gives a drop in all 20 chests.
  dc.CommonData.superRewardChest1 = {0, 99};
  EXPECT_EQ(Dropped(Chests(dc, 9000, 20)), 20);
}

TEST(SuperRules, CoinTiers) {
  TempFolder dir;
  Launch g(dir.path());
  DataCtrl& dc = g.dc();
  // Each tier is a starting score and a divisor. A tier pays for the points between its own start
  // and the next one's, divided with the remainder dropped.
  dc.CommonData.superRewardCoins1 = {100, 10};
  dc.CommonData.superRewardCoins2 = {500, 20};
  dc.CommonData.superRewardCoins3 = {1000, 50};
  // For 1200 the tiers give (500 - 100) / 10 = 40, (1000 - 500) / 20 = 25 and (1200 - 1000) / 50 =
  // 4, together 69. For 199 it is 99 / 10 = 9. A score exactly on a tier's start earns nothing
  // from that tier yet, so 500 gives 40 and 1000 gives 65.
  const std::map<int, int> expected = {{1200, 69}, {50, 0}, {100, 0}, {199, 9}, {500, 40}, {1000, 65}, {-3, 0}};
  for (const auto& [score, coins] : expected) EXPECT_EQ(dc.GetSuperRewardCoins(score), coins) << score;
  dc.CommonData.superRewardCoins2 = {500, 0};  // a divisor 0 contributes nothing
  // The middle tier's 25 drops out, while the third tier's 4 and the first tier's 40 still count.
  EXPECT_EQ(dc.GetSuperRewardCoins(1200), 4 + 40);
  dc.CommonData.superRewardCoins1 = {100};
  // One incomplete tier voids the whole figure: the third tier alone would still give 4, yet the
  // result is 0.
  EXPECT_EQ(dc.GetSuperRewardCoins(1200), 0) << "a short tier: logged, no coins";
}

}  // namespace
