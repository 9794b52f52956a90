// The prize wheel on the real game scene: the bag in single precision, the
// pity ladder, a spin's draw stored only when the wheel stops (a kill
// mid-spin consumes nothing), the absolute angle, the prizes, the video
// spins of a post-run opening, the tips once the wheel's set is owned, an
// empty bag, a short table, and the close after a run the player died in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "game/player/CarMove.h"
#include "game/ui/UIManager.h"
#include "tests/shop/shop_fixture.h"

namespace {

using shop_test::kDial;
using shop_test::kDrops;
using shop_test::ShopGame;

std::vector<int> Copies(const std::vector<int>& bag) {
  std::vector<int> n(6, 0);
  for (int s : bag) n[static_cast<size_t>(s)] += 1;
  return n;
}

// Runs until the wheel rests, collecting every drop the pop-up shows meanwhile.
void SpinOut(ShopGame& g) {
  g.game->RunUntil([&] { return g.dial().isPause; }, 10);
  for (int i = 0; i < 5 && ShopGame::Shown(kDrops); ++i) {
    g.drops().BtnGet();
    g.Frames(2);
  }
}

TEST(WheelBag, CopiesPerSegmentInSinglePrecision) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  const std::vector<game::PrizeWheelList>& rows = g.data().PrizeWheelLists;
  std::vector<int> bag;
  // b 0.1 and weights 0.3, 0.2, 0.2, 0.1, 0.2: (0.9 x 0.3) x 100 is a little above 27.
  game::Dial::FillBag(rows, 0.1f, false, bag);
  EXPECT_EQ(Copies(bag), (std::vector<int>{28, 18, 18, 9, 18, 10}));
  EXPECT_EQ(bag.size(), 101u);
  game::Dial::FillBag(rows, 0.1f, true, bag);  // the character's share goes to coins
  EXPECT_EQ(Copies(bag), (std::vector<int>{38, 18, 18, 9, 18, 0}));
  const std::vector<game::PrizeWheelList> shortTable(rows.begin(), rows.begin() + 4);
  game::Dial::FillBag(shortTable, 0.1f, false, bag);
  EXPECT_TRUE(bag.empty());
  EXPECT_EQ(runctl_test::Launch::LogLines("the wheel table holds 4 rows"), 1);
}

TEST(WheelDraw, TheGuaranteeComesOnTheFirstSpinThenTheThirdThenEveryFifth) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::Dial& dial = g.dial();
  std::vector<int> characters;  // the draws (1-based) that gave the character
  std::vector<int> steps, ladder;
  for (int draw = 1; draw <= 14; ++draw) {
    if (dial.GetRandomReward() != 5) continue;
    characters.push_back(draw);
    steps.push_back(g.data().DialGetCharNums);
    ladder.push_back(g.data().DialCharWeightIndex);
  }
  EXPECT_EQ(characters, (std::vector<int>{1, 4, 9, 14}));  // after a prize the bag gives none
  EXPECT_EQ(steps, (std::vector<int>{3, 5, 5, 5}));
  EXPECT_EQ(ladder, (std::vector<int>{1, 2, 2, 2}));  // stops at the table's last row
  EXPECT_TRUE(dial.isGetChar);
  // Nothing is stored by a draw alone.
  EXPECT_FALSE(g.HasStored("DialNums"));
  EXPECT_FALSE(g.HasStored("GetCharDialNum"));
}

TEST(WheelSpin, TheDrawIsStoredWhenTheWheelStopsSoAKillMidSpinConsumesNothing) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  g.dial().ShowDial();
  g.Frames(1);
  ASSERT_TRUE(g.Tap(kDial + "/Double"));
  g.VideoFrames();
  ASSERT_FALSE(g.dial().isPause);  // turning
  EXPECT_EQ(g.dial().rotNum, 5);
  g.dial().DoubleButtonClick();  // mid-spin: no second video
  g.dial().SkipButtonClick();    // nor a close
  EXPECT_EQ(g.Placements(), std::vector<std::string>{"107"});
  EXPECT_TRUE(ShopGame::Shown(kDial));
  EXPECT_FALSE(g.HasStored("GetCharDialNum"));
  // A kill now: the next launch draws the guaranteed character again.
  ASSERT_TRUE(g.Relaunch());
  EXPECT_EQ(g.data().DialGetCharNums, 1);
  EXPECT_EQ(g.data().DialNums, 0);
  g.dial().ShowDial();
  g.Frames(1);
  ASSERT_TRUE(g.Tap(kDial + "/Double"));
  g.VideoFrames();
  game::Dial& dial = g.dial();
  EXPECT_EQ(dial.rotNum, 5);
  EXPECT_GE(dial.cyclesNum, 10);
  EXPECT_LE(dial.cyclesNum, 19);
  EXPECT_EQ(dial.targetAngle, dial.cyclesNum * 360 + 300);  // never reduced
  g.game->RunUntil([&] { return dial.isPause; }, 10);
  EXPECT_EQ(g.Pref("GetCharDialNum"), 3);
  EXPECT_EQ(g.Pref("DialNums"), 0);
  EXPECT_EQ(g.Pref("DialCharWeightIndex"), 1);
  float z = std::fmod(dial.dial->localEulerAngles().z + 720.0f, 360.0f);
  EXPECT_NEAR(z, 300, 0.5f);
  ASSERT_TRUE(ShopGame::Shown(kDrops));
  EXPECT_EQ(ShopGame::TextOf(kDrops + "/Box/RewardAmount"), "解锁新角色-转盘抽奖获得");
  EXPECT_EQ(g.Pref("characterStateNew11"), 1);
  EXPECT_EQ(dial.CharacterID, 13);  // the offer moves on to the set's next character
  EXPECT_EQ(dial.CharacterFirstID, 13);
}

TEST(WheelSpin, TheThirdVideoSpinOfAPostRunOpeningClosesTheWheel) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::Dial& dial = g.dial();
  // At a won run's end the success panel is up: the wheel opens over it.
  ASSERT_TRUE(g.board()->GameSuccess);
  g.board()->GameSuccess->SetActive(true);
  dial.ShowDial();
  g.Frames(1);
  EXPECT_NE(ShopGame::TextOf(kDial + "/TipTwo").find("<size=20>3</size>"), std::string::npos);
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    ASSERT_TRUE(ShopGame::Shown(kDial));
    ASSERT_TRUE(g.Tap(kDial + "/Double"));
    g.VideoFrames();
    SpinOut(g);
    g.Frames(1);
    if (spin < 3) {
      EXPECT_EQ(dial.ADShowCount, spin);
      EXPECT_TRUE(ShopGame::Shown(kDial + "/Skiped"));
    }
  }
  EXPECT_FALSE(ShopGame::Shown(kDial));
  EXPECT_EQ(dial.ADShowCount, 0);
  EXPECT_EQ(g.Placements(), (std::vector<std::string>{"107", "107", "107"}));
  EXPECT_TRUE(g.board()->GameSuccess->activeSelf());  // the panel stays for its own claims
  std::vector<std::string> results;  // the wheel's (the pop-up reports its own)
  for (const std::string& r : g.EventParams("gt_ad_show_result"))
    if (r.find("转盘抽奖") != std::string::npos) results.push_back(r);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NE(results[0].find("拉起广告"), std::string::npos);
}

TEST(WheelPrizes, CoinsAtLeast2000AndSegmentThreePaysNothing) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  game::Dial& dial = g.dial();
  mpz_class unit = g.data().GetMergeCoinIncome();
  const mpz_class coins = dial.GetCoinDropData(nullptr)[0].Amount;
  EXPECT_EQ(coins, unit * 10 < 2000 ? mpz_class(2000) : unit * 10);
  EXPECT_EQ(dial.GetBigCoinsDropData(nullptr)[0].Amount, unit * 30 < 2000 ? mpz_class(2000) : unit * 30);
  EXPECT_EQ(dial.GetStoneDropData(nullptr)[0].amount, 20);
  bool ran = false;
  dial.ShowReward(3, [&] { ran = true; });
  EXPECT_TRUE(ran);
  g.Frames(1);
  EXPECT_FALSE(ShopGame::Shown(kDrops));
}

TEST(WheelTips, OnceTheSetIsOwnedNoCharacterIsDrawnAndTheTipSaysSo) {
  ShopGame g({{"characterStateNew11", 1}, {"characterStateNew13", 1}});
  ASSERT_TRUE(g.ok);
  game::Dial& dial = g.dial();
  EXPECT_EQ(dial.CharacterID, -1);
  dial.ShowDial();
  g.Frames(1);
  EXPECT_EQ(g.Pref("GetCharDialNum"), -1);
  EXPECT_FALSE(ShopGame::Shown(kDial + "/ProgressBG"));
  EXPECT_EQ(ShopGame::TextOf(kDial + "/TipOne"), "<color=#FFFF00><size=12>已获得所有转盘专属角色</size></color>");
  for (int i = 0; i < 200; ++i) ASSERT_NE(dial.GetRandomReward(), 5);
}

TEST(WheelDraw, AnEmptyBagStopsOnSegmentZero) {
  ShopGame g;
  ASSERT_TRUE(g.ok);
  g.data().DialGetCharNums = 3;  // no guarantee now
  for (game::PrizeWheelList& r : g.data().PrizeWheelLists) r.weight = 0;
  EXPECT_EQ(g.dial().GetRandomReward(), 0);
  EXPECT_EQ(runctl_test::Launch::LogLines("the bag is empty"), 1);
}

TEST(WheelClose, AfterADeathTheWinPanelOrAFreshGameScene) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won all the same" : "lost");
    ShopGame g;
    ASSERT_TRUE(g.ok);
    game::CarMove* player = game::CarMove::_instance.get();
    ASSERT_NE(player, nullptr);
    player->isNoFHgameover = true;
    g.board()->isSuccessDrial = won;
    engine::GameObject* win = engine::CreateGameObject("WinPanel");
    win->SetActive(false);
    g.board()->GameSuccess = win;
    g.dial().ShowDial();
    g.Frames(1);
    g.dial().SkipButtonClick();
    EXPECT_EQ(win->activeSelf(), won);
    EXPECT_EQ(ShopGame::Shown(kDial), !won);  // a lost run's wheel stays until the scene goes
    game::GameManager* before = g.gm();
    g.Frames(2);
    EXPECT_EQ(g.gm() != before, !won);  // the game scene loaded again
  }
}

}  // namespace
