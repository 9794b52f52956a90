// The feature gates and the main view's wheel button on the real game scene:
// the buttons by level number, merge level and characters, the gates other
// code asks, and the wheel's five spins in any four hours with its tip,
// countdown, recount and the closing of the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/prefs.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "tests/mainview/mainview_fixture.h"

namespace {

using namespace mainview_test;
using Button = engine::Ref<engine::Button>;

const char* const kNow = "2026-12-25 10:00:00";  // the launches' device clock at frame 0

bool Clickable(const Button& b) { return b && b->IsInteractable(); }

// The five spin slots' texts: `times` first, the rest empty.
StoredTexts Spins(std::vector<std::string> times) {
  StoredTexts out;
  for (size_t i = 0; i < times.size(); ++i)
    out.push_back({i == 0 ? "LastOpenMainViewDialTime" : "LastOpenMainViewDialTime" + std::to_string(i), times[i]});
  return out;
}

TEST(FeatureGates, TheMainViewsButtonsFollowTheLevelNumber) {
  struct Case {
    int level;
    bool task, board, autoMerge, clean, wheel, wheelTip;
    bool skill, cleanGate, superTicket, darkTicket;
  };
  for (const Case& c : {Case{1, false, false, false, false, false, true, false, false, false, false},
                        Case{3, false, false, false, true, false, true, true, true, false, false},
                        Case{4, false, false, false, true, true, false, true, true, false, false},
                        Case{10, true, false, false, true, true, false, true, true, false, false},
                        Case{11, true, false, true, true, true, false, true, true, true, false},
                        Case{15, true, true, true, true, true, false, true, true, true, false},
                        Case{21, true, true, true, true, true, false, true, true, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Launch run(Stored{{"LevelNum_Key", c.level}});
    ASSERT_TRUE(run.ok);
    game::OpenNewUserContent& g = Gates();
    EXPECT_EQ(Shown(g.TaskButton), c.task);
    EXPECT_EQ(Shown(g.SortBoardButton), c.board);
    EXPECT_EQ(Shown(g.AutoMergeButton), c.autoMerge);
    EXPECT_EQ(Shown(g.CleanScreenButton), c.clean);
    EXPECT_EQ(Shown(g.DialButton), c.wheel);
    EXPECT_EQ(Shown(g.DialTipButton), c.wheelTip);
    EXPECT_EQ(Shown(g.DialTimeText), c.wheelTip) << "the countdown beside the tip";
    if (c.wheel) EXPECT_TRUE(Clickable(g.DialButton));
    EXPECT_EQ(game::OpenNewUserContent::CanUseSkill(), c.skill);
    EXPECT_EQ(game::OpenNewUserContent::CanShowCleanScreen(), c.cleanGate);
    EXPECT_EQ(game::OpenNewUserContent::CanGetSupertModeTicket(), c.superTicket);
    EXPECT_EQ(game::OpenNewUserContent::CanGetDrakModeTicket(), c.darkTicket);
  }
}

TEST(FeatureGates, TheBoardsButtonsFollowTheMergeLevelAndTheStoreASecondCharacter) {
  struct Case {
    const char* name;
    Stored stored;
    bool stones, speedUp, shop, characters;
  };
  const Case cases[] = {
      {"merge level 1", {{"MergeMaxLevel", 1}}, false, false, false, false},
      {"merge level 2", {{"MergeMaxLevel", 2}}, true, false, false, false},
      {"merge level 3", {{"MergeMaxLevel", 3}}, true, true, false, false},
      {"merge level 5", {{"MergeMaxLevel", 5}}, true, true, true, false},
      {"a second character", {{"MergeMaxLevel", 1}, {"characterStateNew2", 1}}, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch run(c.stored);
    ASSERT_TRUE(run.ok);
    game::OpenNewUserContent& g = Gates();
    EXPECT_EQ(Shown(g.StoneButton), c.stones);
    EXPECT_EQ(Shown(g.SpeedEarnButton), c.speedUp);
    EXPECT_EQ(Shown(g.ShopButton), c.shop);
    EXPECT_EQ(Shown(g.CharacterStoreButton), c.characters);
  }
  // A new highest merge level refreshes the buttons at once.
  Launch run(Stored{{"MergeMaxLevel", 2}});
  ASSERT_TRUE(run.ok);
  run.data().MergeMaxLevel = 3;
  Gates().CheckUnlockContent();
  EXPECT_TRUE(Shown(Gates().SpeedEarnButton));
  // The administrator's unlock view shows every gated button, never the tip.
  Gates().AdministratorMode();
  for (const Button* b : {&Gates().CharacterStoreButton, &Gates().ShopButton, &Gates().TaskButton,
                          &Gates().SortBoardButton, &Gates().DialButton, &Gates().AutoMergeButton,
                          &Gates().CleanScreenButton})
    EXPECT_TRUE(Shown(*b));
  EXPECT_FALSE(Shown(Gates().DialTipButton));
}

// Five spins within the last hour: locked, the tip, and its toast names the
// time four hours after the first slot in use.
TEST(MainViewWheel, FiveSpinsInTheLastHourLockTheButton) {
  Launch run(Stored{{"LevelNum_Key", 5}, {"mainViewOpenDialRotateAmount", 5}}, {},
             Spins({"2026-12-25 09:10:00", "2026-12-25 09:20:00", "2026-12-25 09:30:00", "2026-12-25 09:40:00",
                    "2026-12-25 09:50:00"}));
  ASSERT_TRUE(run.ok);
  game::OpenNewUserContent& g = Gates();
  EXPECT_TRUE(Shown(g.DialButton));
  EXPECT_FALSE(Clickable(g.DialButton));
  EXPECT_TRUE(Shown(g.DialTipButton));
  EXPECT_TRUE(Shown(g.DialTimeText));
  EXPECT_EQ(g.lastNotExpiredTime, "2026-12-25 09:10:00");
  ASSERT_TRUE(Tap(run, kMenuUI + "/DialTipButton"));
  EXPECT_EQ(TextAt(kToast), "次数已用完，将在 13:10:00 刷新");
  // The countdown, rewritten every 25 frames: 3 h 10 min less the time played
  // (to the second of the last rewrite).
  run.Frames(30);
  std::chrono::system_clock::time_point free;
  ASSERT_TRUE(engine::DeviceClock::Parse("2026-12-25 13:10:00", free));
  const auto now = std::chrono::floor<std::chrono::seconds>(engine::DeviceClock::Now());
  std::vector<std::string> near;
  for (int back = 0; back <= 1; ++back) {
    char text[game::OpenNewUserContent::kSpanText];
    const int n = game::OpenNewUserContent::FormatTimeSpan((free - now) / std::chrono::seconds(1) + back, text);
    near.emplace_back(text, n);
  }
  EXPECT_TRUE(g.DialTimeText->text == near[0] || g.DialTimeText->text == near[1]) << g.DialTimeText->text;
  EXPECT_EQ(g.DialTimeText->text.substr(0, 4), "03:0");
}

TEST(MainViewWheel, TheCountdownTextAndOtherLanguages) {
  struct Case {
    long long seconds;
    const char* text;
  };
  for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3 * 3600 + 61, "03:01:01"},
                        Case{86399, "23:59:59"}, Case{86400 + 3661, "1.01:01:01"}, Case{12 * 86400, "12.00:00:00"},
                        Case{-5, "-00:00:05"}, Case{-(2 * 86400 + 7200), "-2.02:00:00"}}) {
    char buf[game::OpenNewUserContent::kSpanText];
    const int n = game::OpenNewUserContent::FormatTimeSpan(c.seconds, buf);
    EXPECT_EQ(std::string(buf, n), c.text) << c.seconds;
  }
  std::chrono::system_clock::time_point t;
  ASSERT_TRUE(engine::DeviceClock::Parse("2026-12-25 13:05:09", t));
  testsupport::TestGameOptions english;
  english.language = "en-US";
  Launch run({}, english);
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(game::OpenNewUserContent::LongTimeText(t), "1:05:09 PM");
}

// A spin 26 hours old is no longer in use; four recent ones leave the button
// clickable with the countdown.
TEST(MainViewWheel, ASpinOfTheDayBeforeIsFree) {
  Launch run(Stored{{"LevelNum_Key", 5}, {"mainViewOpenDialRotateAmount", 5}}, {},
             Spins({"2026-12-24 08:00:00", "2026-12-25 09:20:00", "2026-12-25 09:30:00", "2026-12-25 09:40:00",
                    "2026-12-25 09:50:00"}));
  ASSERT_TRUE(run.ok);
  game::OpenNewUserContent& g = Gates();
  EXPECT_EQ(run.data().mainViewOpenDialRotateAmount, 4);
  EXPECT_EQ(run.game->PrefInt("mainViewOpenDialRotateAmount"), 4);
  EXPECT_TRUE(Clickable(g.DialButton));
  EXPECT_FALSE(Shown(g.DialTipButton));
  EXPECT_TRUE(Shown(g.DialTimeText));
  EXPECT_EQ(g.lastNotExpiredTime, "2026-12-25 09:20:00");
}

// While the spin in slot 0 has run out, the check every 25th frame recounts
// the spins; the count is stored only when it changes (no flush each time).
TEST(MainViewWheel, TheRecountStoresOnlyAChange) {
  Launch run(Stored{{"LevelNum_Key", 5}, {"mainViewOpenDialRotateAmount", 4}}, {},
             Spins({"2026-12-25 05:00:00", "2026-12-25 09:20:00", "2026-12-25 09:30:00", "2026-12-25 09:40:00",
                    "2026-12-25 09:50:00"}));
  ASSERT_TRUE(run.ok);
  const size_t saves = engine::Prefs::Store().saves();
  run.Frames(200);  // eight checks, each past slot 0's four hours
  EXPECT_EQ(engine::Prefs::Store().saves(), saves);
  EXPECT_EQ(run.data().mainViewOpenDialRotateAmount, 4);
  // A changed count is stored.
  run.data().LastMainViewDialRotateTimeOne = "2026-12-25 05:00:00";
  run.Frames(26);
  EXPECT_EQ(run.data().mainViewOpenDialRotateAmount, 3);
  EXPECT_EQ(run.game->PrefInt("mainViewOpenDialRotateAmount"), 3);
  EXPECT_EQ(engine::Prefs::Store().saves(), saves + 1);
}

// A spin from the main view, then the wheel closes: with 4 spins in use the
// button stays clickable with the countdown, with 5 it locks.
TEST(MainViewWheel, ClosingTheWheelLocksTheButtonAtFive) {
  for (int inUse : {4, 5}) {
    SCOPED_TRACE(inUse);
    std::vector<std::string> before = {"2026-12-25 09:20:00", "2026-12-25 09:30:00", "2026-12-25 09:40:00",
                                       "2026-12-25 09:50:00"};
    before.resize(static_cast<size_t>(inUse - 1));
    Launch run(Stored{{"LevelNum_Key", 5}, {"mainViewOpenDialRotateAmount", inUse - 1}}, {}, Spins(before));
    ASSERT_TRUE(run.ok);
    game::OpenNewUserContent& g = Gates();
    ASSERT_TRUE(Clickable(g.DialButton));
    ASSERT_TRUE(Tap(run, kMenuUI + "/DialButton"));
    EXPECT_TRUE(run.data().isMainViewOpenDial);
    // The wheel records the spin.
    game::UtilsCtrl::SaveLastMainViewOpenDialTime();
    game::UtilsCtrl::AddMainViewDialRotateAmount();
    g.HideDialButton();
    EXPECT_FALSE(run.data().isMainViewOpenDial);
    EXPECT_TRUE(Shown(g.DialTimeText));
    EXPECT_EQ(Clickable(g.DialButton), inUse < 5);
    EXPECT_EQ(Shown(g.DialTipButton), inUse == 5);
    // A second close without a main-view opening changes nothing.
    g.DialTimeText->gameObject()->SetActive(false);
    g.HideDialButton();
    EXPECT_FALSE(Shown(g.DialTimeText));
  }
}

}  // namespace
