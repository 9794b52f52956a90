// The daily-task and achievement tabs on the real scene: rows by the day's
// counters, a claim a task a day (its flag on disk with its stones), the day
// change, a table with a seventh task and bad targets; achievement rows by
// chain, tiers claimed one by one and all at once by the video.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/store/DataCtrl.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/test_assets.h"

namespace daily_test {
namespace {

// Launch's device day, stored as the day of the last log-in so that the
// launch keeps the day's counters.
const StoredTexts kSameDay = {{"localLastLoginTime", "2026-12-25 00:00:00"}};

std::string Row(int i, const std::string& child) { return kTasks + "/DailyTask" + std::to_string(i) + "/" + child; }

float Fill(const std::string& path) { return Object(path)->GetComponent<engine::Image>()->fillAmount(); }

std::unique_ptr<Launch> OnTasks(const Stored& stored, testsupport::TestGameOptions o = {}) {
  auto run = std::make_unique<Launch>(Returning(stored), o, Registered(kSameDay));
  EXPECT_TRUE(run->ok);
  EXPECT_TRUE(Tap(*run, kMenuUI + "/onBtnDAT2"));
  return run;
}

TEST(DailyTasks, RowsFollowTheDaysCounters) {
  auto launched = OnTasks({{"dayShootObs", 10}, {"dayRelive", 5}, {"dayLookAd", 3}, {"dayThreeGet", 1}});
  Launch& run = *launched;
  EXPECT_EQ(TextAt(Row(0, "TaskLocal")), "击飞50个方块");
  EXPECT_EQ(TextAt(Row(0, "ProgressText")), "10/50");
  EXPECT_FLOAT_EQ(Fill(Row(0, "ProgressBar")), 0.2f);
  EXPECT_TRUE(ActiveSelf(Row(0, "goButtonLocal0")));
  EXPECT_FALSE(ActiveSelf(Row(0, "getButtonLocal0")));
  EXPECT_EQ(TextAt(Row(0, "goButtonLocal0/Text")), "前往");
  // Target 2, five revives: full, claimable.
  EXPECT_EQ(TextAt(Row(5, "TaskLocal")), "复活2次");
  EXPECT_EQ(TextAt(Row(5, "ProgressText")), "5/2");
  EXPECT_FLOAT_EQ(Fill(Row(5, "ProgressBar")), 1.0f);
  EXPECT_TRUE(ActiveSelf(Row(5, "getButtonLocal5")));
  EXPECT_FALSE(ActiveSelf(Row(5, "goButtonLocal5")));
  EXPECT_EQ(TextAt(Row(5, "getButtonLocal5/Text")), "领取");
  EXPECT_EQ(TextAt(Row(5, "RewardText")), "30");
  // Claimed today: the mark only.
  EXPECT_TRUE(ActiveSelf(Row(2, "GetIcon")));
  EXPECT_FALSE(ActiveSelf(Row(2, "getButtonLocal2")));
  EXPECT_FALSE(ActiveSelf(Row(2, "goButtonLocal2")));
  EXPECT_TRUE(Dots().taskViewdailyTaskTips->activeSelf());
  // A go button closes the panel.
  ASSERT_TRUE(Tap(run, Row(0, "goButtonLocal0")));
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(run.data().currUIType, game::UIType::MENU);
}

TEST(DailyTasks, AClaimPaysOnceAndItsFlagIsOnDiskAtOnce) {
  auto launched = OnTasks({{"dayRelive", 5}});
  Launch& run = *launched;
  // A drop already on show: the task's stones wait in the pop-up's queue.
  game::DropData coins;
  coins.dropType = game::DropType::COIN;
  coins.Amount = 5;
  coins.DropPosition = "test";
  game::UtilsCtrl::Instance->ShowDrop({coins});
  ASSERT_EQ(Drops().drops.size(), 1u);
  const int stones = run.data().StonesAmount;
  Tasks().OnBtnGet(5);  // (the pop-up covers the panel's buttons)
  EXPECT_EQ(SavedInt(run, "daySixGet"), 1);  // flushed with the claim, before the stones' credit
  ASSERT_EQ(Drops().drops.size(), 2u);
  EXPECT_EQ(Drops().drops[1].amount, 30);
  EXPECT_EQ(Drops().drops[1].DropPosition, "每日任务");
  EXPECT_TRUE(ActiveSelf(Row(5, "GetIcon")));
  EXPECT_FALSE(ActiveSelf(Row(5, "getButtonLocal5")));
  EXPECT_FALSE(Dots().taskViewdailyTaskTips->activeSelf());
  // Again, or a task not complete, or no such task: nothing.
  for (int idx : {5, 0, 6, -1}) Tasks().OnBtnGet(idx);
  EXPECT_EQ(Drops().drops.size(), 2u);
  Drops().BtnGet();  // the coins; the task's stones show and are credited
  EXPECT_EQ(SavedInt(run, "stonesAmountMerge"), stones + 30);
}

TEST(DailyTasks, TheNextDeviceDayResetsTheCountersAndTheClaims) {
  std::string folder;
  {
    auto launched = OnTasks({{"dayRelive", 5}});
    Launch& run = *launched;
    ASSERT_TRUE(Tap(run, Row(5, "getButtonLocal5")));
    folder = run.game->dataDir();
  }
  testsupport::TestGameOptions o;
  o.dataDir = folder;
  o.now = "2026-12-26 08:00:00";
  Launch next(Returning(), o);
  ASSERT_TRUE(next.ok);
  EXPECT_EQ(SavedInt(next, "dayRelive"), 0);
  EXPECT_EQ(SavedInt(next, "daySixGet"), 0);
  ASSERT_TRUE(Tap(next, kMenuUI + "/onBtnDAT2"));
  EXPECT_EQ(TextAt(Row(5, "ProgressText")), "0/2");
  EXPECT_TRUE(ActiveSelf(Row(5, "goButtonLocal5")));
}

TEST(DailyTasks, ASeventhTaskAndTargetsOfZeroOrNotANumberAreLoggedAndNeverComplete) {
  testsupport::TestAssets assets(testsupport::TestAssets::ShippedEverything);
  std::string csv = "id,questType,taskName,questCondition,questTarget,questDesc,questReward,questRewardAmount,refresh,"
                    "refreshTime\n";
  const char* rows[] = {"1,日常任务,击飞方块,0,0,Task1,钻石,50,每日,-", "2,日常任务,过关,1,abc,Task2,钻石,30,每日,-",
                        "3,日常任务,观看广告,2,3,Task3,钻石,40,每日,-", "4,成长任务,过关,1,1,Task2,钻石,9,-,-",
                        "5,日常任务,消耗钻石,3,20,Task4,钻石,x,每日,-", "6,日常任务,特殊,4,2,Task5,钻石,40,每日,-",
                        "7,日常任务,复活,5,2,Task6,钻石,30,每日,-",   "8,日常任务,复活,5,1,Task6,钻石,99,每日,-"};
  for (const char* r : rows) csv += std::string(r) + "\n";
  assets.Write("data/DailyTask.csv", csv);
  testsupport::TestGameOptions o;
  o.assetsDir = assets.path();
  auto launched = OnTasks({{"dayShootObs", 7}, {"dayThroughLevel", 7}, {"dayRelive", 7}, {"dayCostStone", 30}}, o);
  Launch& run = *launched;
  EXPECT_EQ(Tasks().tasksData.size(), 6u);
  EXPECT_EQ(Launch::LogLines("daily tasks; the page shows the first 6"), 1);
  EXPECT_EQ(Launch::LogLines("not a number above 0"), 2);
  EXPECT_EQ(Launch::LogLines("not a whole number"), 1);
  EXPECT_TRUE(ActiveSelf(Row(0, "goButtonLocal0")));  // target 0
  EXPECT_TRUE(ActiveSelf(Row(1, "goButtonLocal1")));  // target "abc"
  EXPECT_TRUE(ActiveSelf(Row(5, "getButtonLocal5")));  // the sixth daily task, not the seventh
  const int before = static_cast<int>(Drops().drops.size());
  Tasks().OnBtnGet(0);
  Tasks().OnBtnGet(1);
  EXPECT_EQ(static_cast<int>(Drops().drops.size()), before);
  Tasks().OnBtnGet(3);  // complete, its reward not a number: no stones
  ASSERT_EQ(static_cast<int>(Drops().drops.size()), before + 1);
  EXPECT_EQ(Drops().drops.back().amount, 0);
}

TEST(DailyTasks, TheLastMatchingKeywordPicksTheCounter) {
  Launch run(Returning({{"dayRelive", 5}, {"dayLookAd", 1}}), {}, Registered(kSameDay));
  ASSERT_TRUE(run.ok);
  struct Case {
    const char* name;
    const char* target;
    float progress;
    const char* text;
  };
  const Case cases[] = {{"看广告复活", "2", 1.0f, "5/2"}, {"钻石看广告", "2", 0.0f, "0/2"}, {"跑步", "2", 0.0f, ""},
                        {"复活", "10", 0.5f, "5/10"}, {"复活", "0", 0.0f, "5/0"}};
  for (const Case& c : cases) {
    game::DailyTask task;
    task.taskName = c.name;
    task.questTarget = c.target;
    EXPECT_FLOAT_EQ(game::UIDailyTask::GetProgreesValue(task), c.progress) << c.name << " " << c.target;
    EXPECT_FLOAT_EQ(game::RedDotTips::GetProgreesValue(task), c.progress) << c.name << " " << c.target;
    EXPECT_EQ(game::UIDailyTask::GetProgreesText(task), c.text) << c.name << " " << c.target;
  }
}

// --- achievements ----------------------------------------------------------
// Shipped chains: 0 levels (5, 10, 20, 50, 100), 1 levels failed, 2 blocks,
// 3 bombs, 4 tanks (always ready: 1, 3), 5 characters, 6 motions (always
// ready: 1, 3), 7 login days; tier k pays 10 (k + 1) stones.

std::string Ach(int i, const std::string& child = "") {
  return kRows + "/Achievement" + std::to_string(i) + (child.empty() ? "" : "/" + child);
}

std::unique_ptr<Launch> OnAchievements(const Stored& stored, testsupport::TestGameOptions o = {}) {
  auto run = std::make_unique<Launch>(Returning(stored), o, Registered());
  EXPECT_TRUE(run->ok);
  EXPECT_TRUE(Tap(*run, kMenuUI + "/onBtnDAT3"));
  return run;
}

TEST(Achievements, ARowPerChainByItsCurrentTier) {
  auto launched = OnAchievements({{"currentLevel", 6}, {"achievement4", 2}});
  Launch& run = *launched;
  ASSERT_NE(Object(Ach(7)), nullptr);
  EXPECT_EQ(Object(Ach(8)), nullptr);
  // Ready: five levels cleared of five.
  EXPECT_TRUE(ActiveSelf(Ach(0, "BtnGet")));
  EXPECT_FALSE(ActiveSelf(Ach(0, "BtnGo")));
  EXPECT_EQ(TextAt(Ach(0, "Bar/Text")), "5/5");
  EXPECT_FLOAT_EQ(Fill(Ach(0, "Bar")), 1.0f);
  EXPECT_EQ(TextAt(Ach(0, "Reward/Text")), "10");
  EXPECT_EQ(TextAt(Ach(0, "BtnGet/Text")), "领取");
  EXPECT_EQ(Object(Ach(0, "ModeIcon"))->GetComponent<engine::Image>()->sprite.name, "achievement_mode_2");
  // Not ready: the go button and the bar's fraction.
  EXPECT_TRUE(ActiveSelf(Ach(2, "BtnGo")));
  EXPECT_FALSE(ActiveSelf(Ach(2, "BtnGet")));
  EXPECT_EQ(TextAt(Ach(2, "Bar/Text")), "0/100");
  EXPECT_FLOAT_EQ(Fill(Ach(2, "Bar")), 0.0f);
  EXPECT_EQ(TextAt(Ach(2, "BtnGo/Text")), "前往");
  // Finished.
  EXPECT_EQ(TextAt(Ach(4, "CondText")), "已完成");
  EXPECT_EQ(TextAt(Ach(4, "Reward/Text")), "-");
  EXPECT_TRUE(ActiveSelf(Ach(4, "Finished")));
  EXPECT_FALSE(ActiveSelf(Ach(4, "BtnGet")));
  EXPECT_FALSE(ActiveSelf(Ach(4, "BtnGo")));
  // Always ready (type 8).
  EXPECT_TRUE(ActiveSelf(Ach(6, "BtnGet")));
  EXPECT_TRUE(Dots().taskViewachievementTips->activeSelf());
  // The rows are made once: showing the tab again keeps them.
  ASSERT_TRUE(Tap(run, kPanel + "/signButton"));
  ASSERT_TRUE(Tap(run, kPanel + "/achButton"));
  EXPECT_EQ(Object(kRows)->transform()->childCount(), 8);
}

TEST(Achievements, TiersClaimedOneByOne) {
  auto launched = OnAchievements({{"currentLevel", 6}});
  Launch& run = *launched;
  const int stones = run.data().StonesAmount;
  ASSERT_TRUE(Tap(run, Ach(0, "BtnGet")));
  EXPECT_EQ(SavedInt(run, "achievement0"), 1);
  EXPECT_EQ(SavedInt(run, "stonesAmountMerge"), stones + 10);
  EXPECT_EQ(Drops().drops.at(0).DropPosition, "任务成就");
  EXPECT_EQ(run.Events("achievementRewardGet").size(), 1u);
  // The next tier (10 levels) is not reached: the go button, and no claim by any way in.
  EXPECT_TRUE(ActiveSelf(Ach(0, "BtnGo")));
  Achievements().OnBtnGet(0);
  Achievements().OnBtnGet(8);
  Achievements().OnBtnGet(-1);
  EXPECT_EQ(SavedInt(run, "achievement0"), 1);
  EXPECT_EQ(run.Events("achievementRewardGet").size(), 1u);
  // A chain always ready moves on a tier per claim and ends finished.
  Achievements().OnBtnGet(6);
  Achievements().OnBtnGet(6);
  Achievements().OnBtnGet(6);
  EXPECT_EQ(SavedInt(run, "achievement6"), 2);
  EXPECT_TRUE(ActiveSelf(Ach(6, "Finished")));
  EXPECT_EQ(run.Events("achievementRewardGet").size(), 3u);
}

TEST(Achievements, TheVideoClaimsEveryReadyChainOnceAtTwiceTheirSum) {
  struct Case {
    const char* video;
    Stored stored;
    int drop;  // -1: nothing
    std::vector<std::pair<std::string, int>> cleared;
  };
  const Case cases[] = {
      {"reward", {{"currentLevel", 6}}, 60, {{"achievement0", 1}, {"achievement4", 1}, {"achievement6", 1}}},
      {"close", {{"currentLevel", 6}}, -1, {{"achievement0", 0}, {"achievement4", 0}, {"achievement6", 0}}},
      {"reward", {{"achievement4", 2}, {"achievement6", 2}}, 0, {{"achievement0", 0}}},
  };
  for (const Case& c : cases) {
    testsupport::TestGameOptions o;
    o.video = c.video;
    auto launched = OnAchievements(c.stored, o);
    Launch& run = *launched;
    const int stones = run.data().StonesAmount;
    ASSERT_TRUE(Tap(run, kPanel + "/Content/AchievementPage/OnBtnDouble")) << c.video;
    VideoFrames(run);
    EXPECT_EQ(Placements(run), std::vector<std::string>{"104"}) << c.video;
    for (const auto& [key, value] : c.cleared) EXPECT_EQ(SavedInt(run, key, 0), value) << c.video << " " << key;
    if (c.drop < 0) {
      EXPECT_TRUE(Drops().drops.empty()) << c.video;
      continue;
    }
    ASSERT_EQ(Drops().drops.size(), 1u) << c.video;
    EXPECT_EQ(Drops().drops[0].amount, c.drop) << c.video;
    EXPECT_EQ(SavedInt(run, "stonesAmountMerge", stones), stones + c.drop) << c.video;
    EXPECT_EQ(SavedInt(run, "doubleAdsAmount", 0), 1) << c.video;
  }
}

}  // namespace
}  // namespace daily_test
