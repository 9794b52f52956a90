// The merge board's clocks on the real game scene: the income cycle under
// every boost, the frame's one flush, quiet payouts during runs, the
// one-second tick (gift boxes, airdrops, the limited offer, automatic
// merging), and the offline offer after a long pause.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"
#include "game/merge/MergeIdle.h"
#include "game/merge/MergeUtils.h"
#include "game/meta/UIOffline.h"
#include "tests/merge/merge_fixture.h"
#include "tests/support/files.h"
#include "tests/support/started_world.h"

namespace {

using game::DataCtrl;
using game::MergeDataCtrl;
using merge_test::BoardGame;
using merge_test::GuideDone;
using merge_test::kBoard;

// Frames from a slot's timer at 0 to its payout, and what it paid.
struct Payout {
  int frames = 0;
  mpz_class coins;
};

Payout NextPayout(BoardGame& b, int slot) {
  game::MergeUtils::Instance->timePassLists[slot] = 0;
  const mpz_class before = DataCtrl::Instance().CoinsAmount;
  Payout p;
  while (DataCtrl::Instance().CoinsAmount == before && p.frames < 2000) {
    b.game().Step();
    ++p.frames;
  }
  p.coins = DataCtrl::Instance().CoinsAmount - before;
  return p;
}

// A level-1 weapon (4 coins each 5000 ms of its row) pays at the end of
// each cycle; a frame adds 16 ms (1/60 s cut to whole milliseconds).
TEST(MergeIncomeClock, TheCycleUnderEveryBoost) {
  struct Case {
    const char* name;
    std::function<void(MergeDataCtrl&, DataCtrl&)> set;
    int frames;  // ceil(cycle / 16)
    long coins;
  };
  const Case cases[] = {
      {"7500 ms without boosts", [](MergeDataCtrl&, DataCtrl&) {}, 469, 4},
      {"2500 ms during a x2 speed-up",
       [](MergeDataCtrl& m, DataCtrl&) { m.isSpeedUp = true; m.speedUpBuff = 2; m.speedUpTimeCount = 100; }, 157, 4},
      {"1000 ms during a x5 speed-up",
       [](MergeDataCtrl& m, DataCtrl&) {
         m.isSpeedUp = true; m.speedUpRate = 5; m.speedUpBuff = 5; m.speedUpTimeCount = 100;
       }, 63, 4},
      {"9000 ms while the limited offer is in force", [](MergeDataCtrl& m, DataCtrl&) { m.speedUpRate = 5; }, 563, 4},
      {"6250 ms with a 50 % speed buff", [](MergeDataCtrl&, DataCtrl& d) { d.MergeBuffSpeedLevel = 10; }, 391, 4},
      {"twice the coins with a 100 % income buff", [](MergeDataCtrl&, DataCtrl& d) { d.MergeBuffIncomeLevel = 10; },
       469, 8},
      {"an income airdrop's multiplier", [](MergeDataCtrl& m, DataCtrl&) { m.incomeSpeedUpBuff = 3; }, 469, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGame b(GuideDone(1).Slot(1, 1));
    c.set(*MergeDataCtrl::Instance, DataCtrl::Instance());
    const Payout p = NextPayout(b, 1);
    EXPECT_EQ(p.frames, c.frames);
    EXPECT_EQ(p.coins, c.coins);
    EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), DataCtrl::Instance().CoinsAmount.get_str());
    EXPECT_EQ(NextPayout(b, 1).frames, c.frames);  // and again, the time beyond dropped
  }
}

// Twelve weapons paying in one frame: one flush; the label of a paying tile
// shows its payout while the board is shown.
TEST(MergeIncomeClock, AFramesCreditsFlushOnce) {
  merge_test::Save s = GuideDone(30);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, 30);
  BoardGame b(s);
  EXPECT_EQ(b.TextOf(kBoard + "/IncomeText"), "3.435B/秒");
  for (int& t : game::MergeUtils::Instance->timePassLists) t = 0;
  b.Frames(468);
  const mpz_class before = DataCtrl::Instance().CoinsAmount;
  const size_t saves = b.Saves();
  b.Frames(1);
  EXPECT_EQ(DataCtrl::Instance().CoinsAmount - before, mpz_class("2147483648") * 12);
  EXPECT_EQ(b.Saves() - saves, 1u);
  EXPECT_EQ(b.TextOf(kBoard + "/MergeItemPool/MergeItem(Clone)/Coins/Text"), "+2.147B");
  engine::AudioSource* coinSound =
      game::AudioCtrl::Instance->audioSFXSources[static_cast<int>(game::AudioSFXType::COINPICK)].get();
  EXPECT_TRUE(coinSound->isPlaying());
}

// During a run the payouts are stored, quietly.
TEST(MergeIncomeClock, DuringARunPayoutsAreStoredWithoutSound) {
  BoardGame b(GuideDone(1).Slot(1, 1));
  DataCtrl::Instance().GameState = game::GameStatus::GAMING;
  engine::AudioSource* coinSound =
      game::AudioCtrl::Instance->audioSFXSources[static_cast<int>(game::AudioSFXType::COINPICK)].get();
  coinSound->Stop();
  const Payout p = NextPayout(b, 1);
  EXPECT_EQ(p.frames, 469);
  EXPECT_EQ(p.coins, 4);
  EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), "2004");
  EXPECT_FALSE(coinSound->isPlaying());
}

// Gift boxes every 30 s at M = 3: small, big, small; an attempt on a full
// board is wasted and keeps the alternation.
TEST(MergeTick, GiftBoxesEveryThirtySeconds) {
  merge_test::Save s = GuideDone(3);
  for (int slot = 0; slot < 12; ++slot) s.Slot(slot, slot < 9 ? 2 : 0);
  s.Slot(0, 1).Slot(4, 3).Slot(8, 1);  // three empty slots
  BoardGame b(s);
  auto boxes = [&b](char kind) {
    int n = 0;
    for (int code : b.Codes()) n += kind == 's' ? code < -10000 : (code < -1000 && code >= -10000);
    return n;
  };
  b.game().RunSeconds(29);
  EXPECT_EQ(boxes('s') + boxes('b'), 0);
  b.game().RunSeconds(2);
  EXPECT_EQ(boxes('s'), 1);
  b.game().RunSeconds(30);
  EXPECT_EQ(boxes('b'), 1);
  b.game().RunSeconds(30);
  EXPECT_EQ(boxes('s'), 2);  // the board is full now
  b.game().RunSeconds(30);
  EXPECT_EQ(boxes('s') + boxes('b'), 3);
  b.board().ShowOneItem(0, 0);
  b.game().RunSeconds(30);
  EXPECT_EQ(boxes('b'), 2);  // the wasted attempt did not count
}

TEST(MergeTick, AirdropsFromMFiveAtFortyFiveSecondsThenEverySixty) {
  for (int M : {4, 5}) {
    SCOPED_TRACE(M);
    BoardGame b(GuideDone(M));
    const std::string ufo = kBoard + "/UFO";
    b.game().RunSeconds(43.5f);
    EXPECT_FALSE(b.Active(ufo));
    b.game().RunSeconds(2);
    EXPECT_EQ(b.Active(ufo), M == 5);
    b.board().ShowUFO(false);
    b.game().RunSeconds(58);
    EXPECT_FALSE(b.Active(ufo));
    b.game().RunSeconds(2);
    EXPECT_EQ(b.Active(ufo), M == 5);
  }
}

// 120 s without a speed-up bring the limited x5 offer for 120 s, then the
// normal x2 offer returns.
TEST(MergeTick, TheLimitedOfferComesAndGoes) {
  BoardGame b(GuideDone(1));
  MergeDataCtrl& m = *MergeDataCtrl::Instance;
  const std::string badge = kBoard + "/BtnSpeedUp/SpeedUpExtra";
  b.game().RunSeconds(118);
  EXPECT_FALSE(b.Active(badge));
  EXPECT_EQ(m.speedUpRate, 2);
  b.game().RunSeconds(3);
  EXPECT_TRUE(b.Active(badge));
  EXPECT_EQ(b.TextOf(badge + "/Text"), "限时×5");
  EXPECT_EQ(m.speedUpRate, 5);
  EXPECT_EQ(m.speedUpCostStones, 50);
  b.game().RunSeconds(116);
  EXPECT_TRUE(b.Active(badge));
  b.game().RunSeconds(4);
  EXPECT_FALSE(b.Active(badge));
  EXPECT_EQ(m.speedUpRate, 2);
  EXPECT_EQ(m.speedUpCostStones, 30);
}

// 300 s of automatic merging: a step every 2 s while seconds remain (each
// buys one weapon here), then it switches off without a further step.
TEST(MergeTick, AutomaticMergingStepsEveryTwoSecondsUntilItsTimeIsUp) {
  BoardGame b(GuideDone(1).Coins("1" + std::string(40, '0')));
  MergeDataCtrl& m = *MergeDataCtrl::Instance;
  m.autoMergeTimeCount += m.autoMergeTime;
  m.autoMergeTimePassed = 0;
  b.board().SetAutoMerge(true);
  EXPECT_TRUE(b.Active(kBoard + "/BtnAutoMerge/AutoMergeTimeText"));
  EXPECT_EQ(b.TextOf(kBoard + "/BtnAutoMerge/AutoMergeTimeText"), "05:00");
  b.game().RunSeconds(310);
  EXPECT_FALSE(m.isAutoMerge);
  EXPECT_FALSE(b.Active(kBoard + "/BtnAutoMerge/AutoMergeTimeText"));
  EXPECT_FALSE(b.Active(kBoard + "/AutoMergeParticle"));
  EXPECT_EQ(b.Events("gt_cost_coins").size(), 149u);
  EXPECT_GT(DataCtrl::Instance().MergeMaxLevel, 4);
}

TEST(MergeOfflinePause, TheWholeAbsenceCountsAndABackwardClockIsZero) {
  using namespace std::chrono;
  struct Case { const char* name; seconds away; bool asks; };
  const Case cases[] = {
      {"9m59s", minutes(9) + seconds(59), false},
      {"10m", minutes(10), true},
      {"2h", hours(2), true},
      {"1d5m", hours(24) + minutes(5), true},   // hours and minutes alone would read 5 minutes
      {"clock set back", -hours(3), false},
      {"clock set back a day", -hours(24) - minutes(20), false},
  };
  system_clock::time_point from = system_clock::time_point{} + hours(24 * 20000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game::MergeIdle::IsLongPause(from, from + c.away), c.asks);
  }
}

// A resumed game asks for the server time only after the guide is done and a
// long pause. Without a start-up object the request cannot go out: the
// warning shows that it was asked for.
TEST(MergeOfflinePause, AsksOnlyOnceTheGuideIsDone) {
  for (bool guideDone : {false, true}) {
    SCOPED_TRACE(guideDone);
    testsupport::StartedWorld w(testsupport::StartedWorld::Options{.now = "2026-12-20 10:00:00"});
    DataCtrl::Instance().UserGuideDone = guideDone;
    auto* go = engine::CreateGameObject("MergeIdle");
    go->AddComponent<MergeDataCtrl>();
    go->AddComponent<game::MergeIdle>();
    w.world.Step();
    engine::log::StartCapture();
    w.world.SetPaused(true);
    for (int i = 0; i < 11; ++i) w.world.Step(60.0f);  // eleven minutes away
    w.world.SetPaused(false);
    EXPECT_EQ(engine::log::CapturedContains("no start-up object to ask for the server time"), guideDone);
    engine::log::StopCapture();
  }
}

// Back after a long pause, with the server a day later than the last
// collection: the pop-up offers GetOfflineCoins of the capped minutes (480:
// 69,120 at M = 4); collecting pays it, stores the coins and the new start
// of the absence in one flush. A 2-hour absence after that pays from there;
// a failed request offers nothing.
class MergeOfflineOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    body_ = dir_.file("now.txt");
    Serve("2026-12-25 10:00:00");
  }
  void Serve(const std::string& now) { testsupport::WriteFile(body_, now); }
  // A pause of eleven minutes of the device clock, then the resume.
  void AwayAndBack(BoardGame& b) {
    b.game().world().SetPaused(true);
    for (int i = 0; i < 11; ++i) b.game().world().Step(60.0f);
    b.game().world().SetPaused(false);
  }
  bool Offered(BoardGame& b) {
    return b.game().RunUntil([&b] { return b.Active("Canvas/UIMenu/UIOffline"); }, 5);
  }
  testsupport::TempFolder dir_{"offline"};
  std::string body_;
};

TEST_F(MergeOfflineOffer, ADayAwayPaysTheCapThenTwoHoursPayFromTheCollect) {
  testsupport::TestGameOptions o;
  o.timeBodyFile = body_;
  o.now = "2026-12-25 10:00:00";
  BoardGame b(GuideDone(4), o);
  EXPECT_EQ(b.game().PrefString("loginTime"), "2026-12-25 10:00:00");
  Serve("2026-12-26 10:00:00");
  b.game().Relaunch();
  ASSERT_TRUE(b.game().RunUntilScene(2, 20));
  b.Frames(2);
  // The first menu of the launch offers the day away; then a second day away in a pause.
  ASSERT_TRUE(b.Active("Canvas/UIMenu/UIOffline"));
  ASSERT_TRUE(b.finger().Tap("Canvas/UIMenu/UIOffline/OnBtnGet"));
  EXPECT_EQ(b.game().PrefString("loginTime"), "2026-12-26 10:00:00");
  Serve("2026-12-27 10:00:00");
  AwayAndBack(b);
  ASSERT_TRUE(Offered(b));
  DataCtrl& d = DataCtrl::Instance();
  EXPECT_EQ(d.GetOfflineCoins(480), 69120);
  EXPECT_EQ(b.TextOf("Canvas/UIMenu/UIOffline/Box/CoinsText"), "X69.120K");
  EXPECT_EQ(b.TextOf("Canvas/UIMenu/UIOffline/Box/OfflineTimeText"), "离线24小时0分钟");
  const mpz_class coins = d.CoinsAmount;
  const size_t saves = b.Saves();
  ASSERT_TRUE(b.finger().Tap("Canvas/UIMenu/UIOffline/OnBtnGet"));
  EXPECT_EQ(d.CoinsAmount - coins, 69120);
  EXPECT_EQ(b.Saves() - saves, 1u);
  EXPECT_EQ(b.game().PrefString("coinsAmountMerge"), d.CoinsAmount.get_str());
  EXPECT_EQ(b.game().PrefString("loginTime"), d.TimeNow);
  EXPECT_FALSE(b.Active("Canvas/UIMenu/UIOffline"));

  Serve("2026-12-27 12:00:00");
  AwayAndBack(b);
  ASSERT_TRUE(Offered(b));
  const mpz_class coins2 = d.CoinsAmount;
  ASSERT_TRUE(b.finger().Tap("Canvas/UIMenu/UIOffline/OnBtnGet"));
  EXPECT_EQ(d.CoinsAmount - coins2, d.GetOfflineCoins(120));
  EXPECT_EQ(d.GetOfflineCoins(120), 23040);
  EXPECT_EQ(b.game().PrefString("loginTime"), "2026-12-27 12:00:00");
}

TEST_F(MergeOfflineOffer, NoOfferBelowTenMinutesNorWithoutTheServer) {
  testsupport::TestGameOptions o;
  o.timeBodyFile = body_;
  BoardGame b(GuideDone(4), o);
  Serve("2026-12-25 10:09:00");  // nine minutes since the last reply
  AwayAndBack(b);
  EXPECT_FALSE(Offered(b));
  Serve("not a time");
  AwayAndBack(b);
  EXPECT_FALSE(Offered(b));
}

// The first-entry variant goes on with the menu's chain at once below ten
// minutes, and shows the offer from ten on; a second collect pays nothing.
TEST(MergeOfflinePopup, TheFirstEntryVariantAndOneCollectPerOffer) {
  BoardGame b(GuideDone(4));
  auto* popup = game::UtilsCtrl::Instance->offlineObj->GetComponent<game::UIOffline>();
  engine::log::StartCapture();
  popup->ShowOffline({0, 9, 0, 9, 540});
  EXPECT_TRUE(engine::log::CapturedContains("CheckDropList"));
  engine::log::StopCapture();
  EXPECT_FALSE(b.Active("Canvas/UIMenu/UIOffline"));
  EXPECT_EQ(DataCtrl::Instance().currUIType, game::UIType::MENU);  // the chain went on: the menu leaves OFFLINE
  popup->ShowOffline({0, 10, 0, 10, 600});
  b.Frames(1);
  EXPECT_TRUE(b.Active("Canvas/UIMenu/UIOffline"));
  EXPECT_EQ(b.TextOf("Canvas/UIMenu/UIOffline/Box/TitleLocal"), "离线奖励");
  const mpz_class coins = DataCtrl::Instance().CoinsAmount;
  popup->OnBtnGet();
  popup->OnBtnGet();
  EXPECT_EQ(DataCtrl::Instance().CoinsAmount - coins, DataCtrl::Instance().GetOfflineCoins(10));
  // During a run neither variant shows anything.
  DataCtrl::Instance().GameState = game::GameStatus::GAMING;
  popup->ShowOffline({1, 0, 0, 60, 3600});
  popup->OnBackGameOffline({1, 0, 0, 60, 3600});
  EXPECT_FALSE(popup->offerOpen());
}

}  // namespace
