// The menu's pop-ups on stored states: the first-game gift through the reward
// pop-up, and the greeting chain (offline income on the first menu of a
// launch, then the characters whose unlock came due, then the trial offer).
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/UITrial.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::Launch;
using menu_test::Stored;
using menu_test::Tap;
using menu_test::TextAt;

const std::string kDrops = "Canvas/UIMenu/UIDrops";
const std::string kOffline = "Canvas/UIMenu/UIOffline";

int TrialAsks() {
  return game::UtilsCtrl::Instance->trialObj->GetComponent<game::UITrial>()->showTrailCount;
}

testsupport::TestGameOptions ServerAt(const std::string& now) {
  testsupport::TestGameOptions o;
  o.timeReply = now;
  o.now = now;
  return o;
}

TEST(FirstGameGift, OncePerInstallationThroughTheRewardPopUp) {
  Launch run(Stored{{"FirstGameGift", 0}});
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(run.game->PrefInt("FirstGameGift"), 1);
  EXPECT_EQ(run.game->PrefInt("CleanScreenCount"), 1);
  EXPECT_EQ(run.data().CleanScreenAmount, 1);
  // The heart is credited as the pop-up shows it.
  ASSERT_TRUE(run.Active(kDrops));
  EXPECT_EQ(run.game->PrefInt("TrialCount"), 1);
  const auto gift = game::UIMenu::GetLifeDropData();
  ASSERT_EQ(gift.size(), 1u);
  EXPECT_EQ(gift[0].dropType, game::DropType::LIFE);
  EXPECT_EQ(gift[0].id, 520);
  EXPECT_EQ(gift[0].secondId, 1);
  EXPECT_EQ(gift[0].amount, 1);
  EXPECT_EQ(gift[0].Amount, 0);
  EXPECT_EQ(gift[0].DropPosition, "第一次游戏赠送一个复活");
  ASSERT_TRUE(Tap(run, kDrops + "/BtnGet"));
  EXPECT_FALSE(run.Active(kDrops));
  EXPECT_EQ(run.game->PrefInt("TrialCount"), 1);

  run.game->Relaunch();
  ASSERT_TRUE(run.game->world().LoadSceneNow(0) && run.game->RunUntilScene(2, 20));
  run.Frames(2);
  EXPECT_FALSE(run.Active(kDrops));
  EXPECT_EQ(run.game->PrefInt("CleanScreenCount"), 1);
  EXPECT_EQ(run.game->PrefInt("TrialCount"), 1);

  // The flag, the charge and the heart the pop-up credits reach the disk in
  // one flush: a kill never leaves the flag without the gift.
  run.data().FirstGameGift = 0;
  const size_t saves = engine::Prefs::Store().saves();
  menu_test::Menu()->FirstGameSendGift();
  EXPECT_EQ(engine::Prefs::Store().saves() - saves, 1u);
  EXPECT_TRUE(run.Active(kDrops));
  EXPECT_EQ(run.game->PrefInt("CleanScreenCount"), 2);
  EXPECT_EQ(run.game->PrefInt("TrialCount"), 2);
}

// The first menu of a launch offers the offline income (a day away: the
// capped offer); its collect goes on with the chain; the next menu of the
// same launch skips the offer and goes on at once.
TEST(GreetingChain, OfflineIncomeOnTheFirstMenuOfALaunchOnly) {
  Launch run(Stored{{"UserGuideDone", 1}, {"UserGuideStep", 11}, {"MergeMaxLevel", 6}},
             ServerAt("2026-12-25 10:00:00"), {{"loginTime", "2026-12-24 10:00:00"}});
  ASSERT_TRUE(run.ok);
  EXPECT_FALSE(run.data().InitGame) << "the offer comes once per launch";
  ASSERT_TRUE(run.Active(kOffline));
  EXPECT_EQ(TextAt(kOffline + "/Box/OfflineTimeText"), "离线24小时0分钟");
  EXPECT_EQ(TrialAsks(), 0);
  ASSERT_TRUE(Tap(run, kOffline + "/OnBtnGet"));
  EXPECT_FALSE(run.Active(kOffline));
  EXPECT_EQ(TrialAsks(), 1) << "the collect goes on with the chain";

  // After a run the game scene loads again: no offer, the chain at once.
  const int checks = Launch::LogLines("CheckDropList");
  ASSERT_TRUE(engine::Scenes().Load(2));
  run.Frames(3);
  EXPECT_FALSE(run.Active(kOffline));
  EXPECT_EQ(Launch::LogLines("CheckDropList"), checks + 1);
  EXPECT_EQ(TrialAsks(), 1) << "the new scene's trial offer, asked once";
}

// A character whose unlock condition is met arrives through the reward
// pop-up; its collect asks again, and with none left the trial offer.
TEST(GreetingChain, ADueCharacterThenTheTrialOffer) {
  Launch run(Stored{{"UserGuideDone", 1}, {"UserGuideStep", 11}, {"reviveTimes", 5}});
  ASSERT_TRUE(run.ok);
  EXPECT_FALSE(run.Active(kOffline)) << "no time away: nothing to offer";
  ASSERT_TRUE(run.Active(kDrops));
  EXPECT_EQ(TextAt(kDrops + "/Box/RewardAmount"), "解锁新角色-复活次数达成");
  EXPECT_EQ(run.game->PrefInt("characterStateNew4"), 1);
  EXPECT_EQ(TrialAsks(), 0);
  ASSERT_TRUE(Tap(run, kDrops + "/BtnGet"));
  EXPECT_FALSE(run.Active(kDrops));
  EXPECT_EQ(TrialAsks(), 1);
}

}  // namespace
