// The legacy money panel on the real game scene (its panel, hidden in the
// scene, switched on here): the stored money, earnings and level; collecting
// once and three times over under the older keys, written without a flush;
// sums kept within the int range.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/prefs.h"
#include "game/ui/UserUIManager.h"
#include "tests/mainview/mainview_fixture.h"

namespace {

using namespace mainview_test;

const std::string kPanel = "Canvas/UIMenu/UserUIManager";

game::UserUIManager* OpenPanel(Launch& run) {
  engine::GameObject* panel = engine::Find("Canvas/UIMenu")->transform()->Find("UserUIManager")->gameObject();
  panel->SetActive(true);
  run.Frames(1);  // its first frame: the buttons bound, the stored values shown
  return game::UserUIManager::_instance.get();
}

TEST(LegacyMoneyPanel, AFreshStoreOffersNothing) {
  Launch run;
  ASSERT_TRUE(run.ok);
  game::UserUIManager* panel = OpenPanel(run);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextAt(kPanel + "/MoneyText"), "0");
  EXPECT_EQ(TextAt(kPanel + "/BtnNowEarnings/BtnEarnText"), "0");
  EXPECT_EQ(TextAt(kPanel + "/CurrentLevel"), "1");
  ASSERT_TRUE(Tap(run, kPanel + "/BtnNowEarnings"));
  EXPECT_TRUE(run.Active(kPanel + "/EarningsImg"));
  EXPECT_EQ(TextAt(kPanel + "/EarningsImg/EarningsText"), "0");
  const size_t saves = engine::Prefs::Store().saves();
  ASSERT_TRUE(Tap(run, kPanel + "/EarningsImg/BtnGet"));
  EXPECT_FALSE(run.Active(kPanel + "/EarningsImg"));
  EXPECT_EQ(panel->UserMoneyNum, 0);
  EXPECT_TRUE(run.game->HasPref("User_MoneyNum_Key"));
  EXPECT_TRUE(run.game->HasPref("User_BtnEarnNum_Key"));
  EXPECT_EQ(run.game->PrefInt("User_MoneyNum_Key", -1), 0);
  EXPECT_EQ(run.game->PrefInt("User_BtnEarnNum_Key", -1), 0);
  EXPECT_EQ(engine::Prefs::Store().saves(), saves) << "plain sets, no flush";
  EXPECT_EQ(Launch::LogLines("领取成功+0"), 1);
}

TEST(LegacyMoneyPanel, ThreeTimesOverThenNothingLeft) {
  Launch run(Stored{{"User_BtnEarnNum_Key", 100}, {"User_MoneyNum_Key", 20}, {"User_Level_Key", 6}});
  ASSERT_TRUE(run.ok);
  game::UserUIManager* panel = OpenPanel(run);
  EXPECT_EQ(TextAt(kPanel + "/MoneyText"), "20");
  EXPECT_EQ(TextAt(kPanel + "/BtnNowEarnings/BtnEarnText"), "100");
  EXPECT_EQ(TextAt(kPanel + "/CurrentLevel"), "6");
  ASSERT_TRUE(Tap(run, kPanel + "/BtnNowEarnings"));
  EXPECT_EQ(TextAt(kPanel + "/EarningsImg/EarningsText"), "100");
  ASSERT_TRUE(Tap(run, kPanel + "/EarningsImg/BtnGet_3"));
  EXPECT_EQ(panel->UserMoneyNum, 320);
  EXPECT_EQ(TextAt(kPanel + "/MoneyText"), "320");
  EXPECT_EQ(TextAt(kPanel + "/BtnNowEarnings/BtnEarnText"), "0");
  EXPECT_FALSE(run.Active(kPanel + "/EarningsImg"));
  EXPECT_EQ(panel->EarningsText->text, "0");
  EXPECT_EQ(run.game->PrefInt("User_MoneyNum_Key"), 320);
  EXPECT_EQ(run.game->PrefInt("User_BtnEarnNum_Key", -1), 0);
  EXPECT_EQ(Launch::LogLines("3倍领取成功+320"), 1);
  EXPECT_TRUE(run.game->SdkCalls("ShowRewardAd").empty()) << "no video";
  ASSERT_TRUE(Tap(run, kPanel + "/BtnNowEarnings"));
  ASSERT_TRUE(Tap(run, kPanel + "/EarningsImg/BtnGet"));
  EXPECT_EQ(panel->UserMoneyNum, 320);
  // A claim of the task board shows at the next frame.
  panel->UserMoneyNum = 500;
  run.Frames(1);
  EXPECT_EQ(TextAt(kPanel + "/MoneyText"), "500");
}

TEST(LegacyMoneyPanel, SumsStopAtTheIntRange) {
  Launch run(Stored{{"User_BtnEarnNum_Key", INT_MAX / 2}, {"User_MoneyNum_Key", INT_MAX - 10}});
  ASSERT_TRUE(run.ok);
  game::UserUIManager* panel = OpenPanel(run);
  panel->GetOnLineMoney_3();
  EXPECT_EQ(panel->UserMoneyNum, INT_MAX);
  EXPECT_EQ(run.game->PrefInt("User_MoneyNum_Key"), INT_MAX);
  EXPECT_EQ(Launch::LogLines("leaves the 32-bit range"), 1);
}

}  // namespace
