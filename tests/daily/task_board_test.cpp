// The legacy task board on the real scene: tier 0 of every row on a fresh
// store, claims of tiers with a target of 0 (once each, their own row's
// reward), the double claim, a kind with too few tiers, the raw keys left
// unflushed, the counters read from their keys.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/ui/GameMessage.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/test_assets.h"

namespace daily_test {
namespace {

using K = game::AllKeyCtrl;

std::string Item(int r, const std::string& child = "") {
  return kBoardRows + "/LegacyTask" + std::to_string(r) + (child.empty() ? "" : "/" + child);
}

int Money() { return engine::Prefs::GetInt(K::User_MoneyNum_Key, 0); }

// Tiers of kinds 1..3 with targets of 0 (kind 3 has only two tiers of the
// seven its row uses); kinds 4..9 with one tier each of a target above 0.
std::unique_ptr<testsupport::TestAssets> ZeroTargets() {
  auto assets = std::make_unique<testsupport::TestAssets>(testsupport::TestAssets::ShippedEverything);
  std::string rows;
  const auto tier = [&](int type, int target, int reward) {
    rows += std::string(rows.empty() ? "" : ",") + "{\"type\": " + std::to_string(type) + ", \"parm1\": " +
            std::to_string(target) + ", \"pattern\": 1, \"reward_type\": 1, \"parm2\": " + std::to_string(reward) + "}";
  };
  for (int t = 0; t < 6; ++t) tier(1, t < 2 ? 0 : 5 * t, 11 + t);
  for (int t = 0; t < 7; ++t) tier(2, t < 1 ? 0 : 3 * t, 21 + t);
  tier(3, 0, 31);
  tier(3, 0, 32);
  for (int type = 4; type <= 9; ++type) tier(type, 10, 100);
  tier(12, 0, 999);  // a kind of no row
  assets->Write("TaskDataJson/AchievementJson.json", "{\"AchievementList\": [" + rows + "]}");
  return assets;
}

std::unique_ptr<Launch> Opened(const testsupport::TestAssets* assets, const Stored& stored = {}) {
  testsupport::TestGameOptions o;
  if (assets) o.assetsDir = assets->path();
  auto run = std::make_unique<Launch>(Returning(stored), o, Registered());
  EXPECT_TRUE(run->ok);
  EXPECT_FALSE(Shown(kBoard + "/ToTask")) << "not reachable from the menu";
  EXPECT_FALSE(Shown(kBoard + "/TaskBG"));
  Board().ShowTaskBG();
  run->Frames(1);
  EXPECT_TRUE(Shown(kBoard + "/TaskBG"));
  return run;
}

TEST(TaskBoard, AFreshStoreShowsTierZeroOfEveryRowAndNothingToClaim) {
  auto launched = Opened(nullptr);
  const char* labels[] = {"通关 5 次",      "通关失败 3 次",  "击碎障碍物 10 个", "击落障碍物 100 个", "引爆炸弹 20 个",
                          "解锁火炮 1 个", "解锁人物 3 个", "解锁动作 1 个",     "累计签到  7 天"};
  const int targets[] = {5, 3, 10, 100, 20, 1, 3, 1, 7};
  for (int r = 0; r < 9; ++r) {
    EXPECT_EQ(TextAt(Item(r, "Label")), labels[r]) << r;
    EXPECT_EQ(TextAt(Item(r, "Reward")), std::to_string(10 * (r + 1))) << r;
    EXPECT_EQ(TextAt(Item(r, "Progress")), "0/" + std::to_string(targets[r])) << r;
    EXPECT_FALSE(ActiveSelf(Item(r, "BtnGet"))) << r;
  }
  Board().DoubleGetTask();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(engine::Prefs::GetInt(K::Finish_Level_ClassNow_Key, 0), 0);
}

TEST(TaskBoard, ATierWithATargetOfZeroPaysItsRowOnceAndTheRowMovesOn) {
  auto assets = ZeroTargets();
  auto launched = Opened(assets.get());
  Launch& run = *launched;
  for (int r : {0, 1, 2}) {
    EXPECT_TRUE(ActiveSelf(Item(r, "BtnGet"))) << r;
    EXPECT_FALSE(ActiveSelf(Item(r, "Progress"))) << r;
  }
  EXPECT_FALSE(ActiveSelf(Item(3, "BtnGet")));
  ASSERT_TRUE(Tap(run, Item(0, "BtnGet")));
  EXPECT_EQ(Money(), 11);
  EXPECT_EQ(engine::Prefs::GetInt(K::TaskType_0_Key, -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt(K::Finish_Level_ClassNow_Key, 0), 1);
  // Tier 1 also has a target of 0: claimable again, its own reward.
  EXPECT_TRUE(ActiveSelf(Item(0, "BtnGet")));
  ASSERT_TRUE(Tap(run, Item(0, "BtnGet")));
  EXPECT_EQ(Money(), 11 + 12);
  EXPECT_EQ(engine::Prefs::GetInt(K::Finish_Level_ClassNow_Key, 0), 2);
  // Tier 2 (target 10) is not reached: the row shows it, no claim.
  EXPECT_FALSE(ActiveSelf(Item(0, "BtnGet")));
  EXPECT_TRUE(ActiveSelf(Item(0, "Progress")));
  EXPECT_EQ(TextAt(Item(0, "Label")), "通关 10 次");
  EXPECT_EQ(TextAt(Item(0, "Progress")), "0/10");
  EXPECT_EQ(TextAt(Item(0, "Reward")), "13");
  // A press of that button again, or of a button of no row: nothing is paid.
  Board().AllBtnGet(Object(Item(0, "BtnGet")));
  Board().AllBtnGet(Object(kBoard + "/TaskBG/BtnCloseTask"));
  Board().AllBtnGet(nullptr);
  EXPECT_EQ(Money(), 23);
  // The raw keys are set without a flush.
  EXPECT_EQ(SavedInt(run, K::User_MoneyNum_Key), -99999);
  EXPECT_EQ(SavedInt(run, K::Finish_Level_ClassNow_Key), -99999);
  ASSERT_TRUE(Tap(run, kBoard + "/TaskBG/BtnCloseTask"));
  EXPECT_FALSE(Shown(kBoard + "/TaskBG"));
}

TEST(TaskBoard, AKindWithTooFewTiersStopsAfterThem) {
  auto assets = ZeroTargets();
  auto launched = Opened(assets.get());
  Launch& run = *launched;
  EXPECT_GE(Launch::LogLines("task type 3 has 2 tiers of the 7"), 1);
  ASSERT_TRUE(Tap(run, Item(2, "BtnGet")));
  ASSERT_TRUE(Tap(run, Item(2, "BtnGet")));
  EXPECT_EQ(Money(), 31 + 32);
  EXPECT_EQ(Board().UsedTiers(2), 2);
  EXPECT_FALSE(Board().Claimable(2));
  EXPECT_FALSE(ActiveSelf(Item(2, "BtnGet")));
  // The last tier's claim-time texts stay.
  EXPECT_EQ(TextAt(Item(2, "Label")), "击碎 0 个");
  EXPECT_EQ(TextAt(Item(2, "Reward")), "32");
  Board().AllBtnGet(Object(Item(2, "BtnGet")));
  Board().DoubleGetTask();
  Board().ShowTaskBG();
  EXPECT_EQ(engine::Prefs::GetInt(K::Break_HP_Barrier_ClassNow_Key, 0), 2);
}

TEST(TaskBoard, TheDoubleClaimPaysEveryRowOnOfferTwiceOnce) {
  auto assets = ZeroTargets();
  auto launched = Opened(assets.get());
  Board().DoubleGetTask();
  EXPECT_EQ(Money(), 2 * (11 + 21 + 31));
  // Row 0's next tier (target 0) shows again but waits for the next press.
  EXPECT_EQ(engine::Prefs::GetInt(K::Finish_Level_ClassNow_Key, 0), 1);
  EXPECT_TRUE(ActiveSelf(Item(0, "BtnGet")));
  EXPECT_FALSE(ActiveSelf(Item(1, "BtnGet")));
  Board().DoubleGetTask();
  EXPECT_EQ(Money(), 2 * (11 + 21 + 31) + 2 * (12 + 32));
  Board().DoubleGetTask();
  EXPECT_EQ(Money(), 2 * (11 + 21 + 31) + 2 * (12 + 32));
}

TEST(TaskBoard, TheCountersAreReadFromTheirKeys) {
  auto launched = Opened(nullptr, {{K::Finish_LevelNum_Key, 5}, {K::All_LoginNum_Key, 6}});
  ASSERT_NE(game::GameMessage::_instance.get(), nullptr);
  EXPECT_EQ(game::GameMessage::_instance->Finish_LevelNum, 5);
  EXPECT_EQ(game::GameMessage::_instance->All_LoginNum, 6);
  EXPECT_TRUE(ActiveSelf(Item(0, "BtnGet")));  // 5 of 5
  EXPECT_FALSE(ActiveSelf(Item(8, "BtnGet")));  // 6 of 7
  EXPECT_EQ(TextAt(Item(8, "Progress")), "6/7");
  ASSERT_TRUE(Tap(*launched, Item(0, "BtnGet")));
  EXPECT_EQ(Money(), 10);
  EXPECT_EQ(TextAt(Item(0, "Label")), "通关 10 次");
}

}  // namespace
}  // namespace daily_test
