// The utilities: currencies, the day's counters, the run timer, the menu
// wheel's spin slots, texts and formatting.
#include <gtest/gtest.h>

#include <climits>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UIMoney.h"
#include "services_fixture.h"

namespace {

using game::DailyTaskType;
using game::UtilsCtrl;
using services_test::Data;

// A utilities component with a money bar of three labels.
struct UtilsWorld {
  // The game is built in the initialiser list because the body creates objects, and those need a
  // world to live in.
  explicit UtilsWorld(const std::string& now = "2026-12-25 10:00:00") : game(services_test::Game(now)) {
    engine::GameObject* money = engine::CreateGameObject("UIMoney");
    bar = money->AddComponent<game::UIMoney>();
    // The loop walks the addresses of the bar's label fields, so each new Text is written into the
    // bar itself. The starting text "unchanged" lets a test tell a label that was never refreshed
    // from one that was.
    for (auto* label : {&bar->coinsText, &bar->stonesText, &bar->lifeText}) {
      engine::GameObject* go = engine::CreateGameObject("label");
      go->transform()->SetParent(money->transform());
      *label = go->AddComponent<engine::Text>();
      (*label)->text = "unchanged";
    }
    engine::GameObject* u = engine::CreateGameObject("UtilsCtrl");
    utils = u->AddComponent<UtilsCtrl>();
    // The component gets the bar's object by hand here, since no scene is loaded that could have
    // wired it.
    utils->moneyObject = money;
    dots = engine::CreateGameObject("RedDotTips")->AddComponent<game::RedDotTips>();
  }
  // What the data folder holds after the last flush.
  std::unique_ptr<engine::PrefsStore> Saved() const {
    // A second store opened on the same file sees only what was flushed. Reading through
    // engine::Prefs would also show values that are set but still pending.
    auto s = std::make_unique<engine::PrefsStore>();
    EXPECT_TRUE(s->Open(game->dataDir() + "/prefs.db"));
    return s;
  }
  // Owns the world. The raw pointers below refer to components inside it, so they must not be used
  // once it is gone.
  std::unique_ptr<testsupport::TestGame> game;
  game::UIMoney* bar = nullptr;
  UtilsCtrl* utils = nullptr;
  game::RedDotTips* dots = nullptr;
};

// The store and refresh flags are checked apart: the total in memory changes in each row, while
// the saved key and the label change only when their flag is set.
TEST(Utils, AddCoins) {
  struct Case {
    const char* start;
    const char* amount;
    bool store, refresh;
    const char* total;
    const char* stored;  // "" = not stored
    const char* label;
  };
  // Amounts are decimal strings because the last row goes beyond 64 bits: 999999999999999999999 +
  // 1 is 10^21, shown as "1.000Z". In the second row 2000 + 500 is not stored, so the key reads as
  // "", yet the label shows "2.500K".
  const Case cases[] = {
      {"2000", "-500", true, false, "1500", "1500", "unchanged"},
      {"2000", "500", false, true, "2500", "", "2.500K"},
      {"100", "-300", true, true, "-200", "-200", "-200"},  // no lower bound
      {"999999999999999999999", "1", true, true, "1000000000000000000000", "1000000000000000000000", "1.000Z"},
  };
  for (const Case& c : cases) {
    UtilsWorld w;
    // Set directly in memory, so a key found in the file afterwards can only come from AddCoins.
    Data().CoinsAmount = mpz_class(c.start);
    w.utils->AddCoins(mpz_class(c.amount), c.store, c.refresh);
    EXPECT_EQ(Data().CoinsAmount.get_str(), c.total) << c.amount;
    EXPECT_EQ(w.Saved()->GetString("coinsAmountMerge", ""), c.stored) << c.amount;
    EXPECT_EQ(w.bar->coinsText->text, c.label) << c.amount;
  }
}

TEST(Utils, StonesAndHearts) {
  struct Case {
    const char* name;
    bool stones;
    int start, amount;
    int total;
    int costCounter;  // DayCostStoneNums afterwards
    bool warned;
  };
  // The counter follows the amount asked for, not the amount applied: from INT_MIN + 5 a spend of
  // 10 can only take 5, but the counter still rises by 10. In the smallest spend the total INT_MIN
  // fits, while its size, 2147483648, does not fit an int, so the counter stops at INT_MAX and the
  // warning comes from there.
  const Case cases[] = {
      {"a spend raises the day's stone counter by its size", true, 100, -30, 70, 30, false},
      {"a credit leaves the counter", true, 100, 30, 130, 0, false},
      {"stones saturate at the top", true, INT_MAX - 5, 10, INT_MAX, 0, true},
      {"stones saturate at the bottom", true, INT_MIN + 5, -10, INT_MIN, 10, true},
      {"the smallest spend", true, 0, INT_MIN, INT_MIN, INT_MAX, true},
      {"hearts", false, 2, -1, 1, 0, false},
      {"hearts saturate", false, INT_MAX, 1, INT_MAX, 0, true},
  };
  for (const Case& c : cases) {
    UtilsWorld w;
    // Capturing starts after the world is built, so start-up messages cannot be taken for the
    // range warning.
    engine::log::StartCapture();
    if (c.stones) {
      Data().StonesAmount = c.start;
      w.utils->AddStones(c.amount, true, true);
      EXPECT_EQ(Data().StonesAmount, c.total) << c.name;
      // The fallback -1 is no row's total, so a key that was not written fails the check.
      EXPECT_EQ(w.Saved()->GetInt("stonesAmountMerge", -1), c.total) << c.name;
      EXPECT_EQ(w.bar->stonesText->text, std::to_string(c.total)) << c.name;
    } else {
      Data().LifeAmount = c.start;
      w.utils->AddLife(c.amount, true, true);
      EXPECT_EQ(Data().LifeAmount, c.total) << c.name;
      EXPECT_EQ(w.Saved()->GetInt("TrialCount", -1), c.total) << c.name;
      EXPECT_EQ(w.bar->lifeText->text, std::to_string(c.total)) << c.name;
    }
    // Checked for the hearts too: spending a heart must leave the stone counter at 0.
    EXPECT_EQ(Data().DayCostStoneNums, c.costCounter) << c.name;
    EXPECT_EQ(engine::log::CapturedContains("32-bit range"), c.warned) << c.name;
    engine::log::StopCapture();
  }
}

// One call outside a run raises the dots' refresh count to 1. In the GAMING state the same call
// leaves it at 1 but still updates the label, so the state holds back the dots alone.
TEST(Utils, StonesRefreshTheShopDotsOnlyOutsideARun) {
  UtilsWorld w;
  w.utils->AddStones(5, false, true);
  EXPECT_EQ(w.dots->selectionRefreshCount, 1);
  Data().GameState = game::GameStatus::GAMING;
  w.utils->AddStones(5, false, true);
  EXPECT_EQ(w.dots->selectionRefreshCount, 1);
  EXPECT_EQ(w.bar->stonesText->text, std::to_string(Data().StonesAmount));
  w.utils->AddStones(5, false, false);  // no refresh asked: the label keeps its text
  EXPECT_NE(w.bar->stonesText->text, std::to_string(Data().StonesAmount));
}

TEST(Utils, TwoQuickRefreshesUpdateTheLabelTwiceButPunchItOnce) {
  UtilsWorld w;
  engine::Transform* t = w.bar->coinsText->transform();
  w.utils->AddCoins(10, false, true);
  w.game->RunSeconds(0.2f);
  // Caught 0.2 s into the punch, with the label at about 1.3 times its size, so the next refresh
  // surely arrives while the punch is still running.
  const float top = t->localScale().x;
  EXPECT_NEAR(top, 1.3f, 0.02f);
  w.utils->AddCoins(10, false, true);  // during the punch: the text only
  EXPECT_EQ(w.bar->coinsText->text, Data().CoinsAmount.get_str());
  // This lands 0.55 s after the first refresh and 0.35 s after the second. The scale must be
  // exactly 1 again, so the second call neither prolongs the punch nor leaves the label enlarged.
  w.game->RunSeconds(0.35f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
}

TEST(Utils, DailyCountersAreSetWithoutAFlush) {
  struct Case {
    DailyTaskType type;
    int nums;
    // A pointer to member lets the one loop below read a different DataCtrl counter for each row.
    int game::DataCtrl::*member;
    const char* key;
    int expected;
  };
  // CostStone counts the size of the amount, whatever its sign: -30 gives 30 and 12 gives 12. The
  // other rows add their amount as it is.
  const Case cases[] = {
      {DailyTaskType::shootObs, 1, &game::DataCtrl::DayShootFallObsNums, "dayShootObs", 1},
      {DailyTaskType::ThroughLevel, 1, &game::DataCtrl::DayThroughLevelNums, "dayThroughLevel", 1},
      {DailyTaskType::LookAd, 1, &game::DataCtrl::DayLookADNums, "dayLookAd", 1},
      {DailyTaskType::CostStone, -30, &game::DataCtrl::DayCostStoneNums, "dayCostStone", 30},
      {DailyTaskType::CostStone, 12, &game::DataCtrl::DayCostStoneNums, "dayCostStone", 12},
      {DailyTaskType::SpecialModePlayTime, 1, &game::DataCtrl::DayPlaySuperAndEndlessNums, "daySpecialModePlayTime", 1},
      {DailyTaskType::Relive, 2, &game::DataCtrl::DayReliveNums, "dayRelive", 2},
  };
  for (const Case& c : cases) {
    UtilsWorld w;
    UtilsCtrl::AddDailyTaskTime(c.type, c.nums);
    EXPECT_EQ(Data().*c.member, c.expected) << c.key;
    // The value is already visible through Prefs while the next check finds no key in the file,
    // which together show a pending change that was set but not flushed.
    EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.expected) << c.key;
    EXPECT_FALSE(w.Saved()->HasKey(c.key)) << c.key << " was flushed";
  }
  // A fresh world starts with no pending changes, so the 0 below proves that the unknown type
  // wrote nothing at all.
  UtilsWorld w;
  UtilsCtrl::AddDailyTaskTime(static_cast<DailyTaskType>(9), 5);  // not a counter: ignored
  EXPECT_EQ(engine::Prefs::Store().pendingChanges(), 0u);
}

// Were the second start to reset the timer, the result would be 45. Keeping the first gives 30 +
// 45.2 = 75.2 seconds, returned as 75. Ending also stops the timer, so a second end returns 0.
TEST(Utils, RunTimer) {
  UtilsWorld w;
  EXPECT_EQ(w.utils->RecordGameTimeEnd(), 0);  // no timer running
  w.utils->RecordGameTimeStart();
  w.game->RunSeconds(30.0f);
  w.utils->RecordGameTimeStart();  // a second start keeps the first
  w.game->RunSeconds(45.2f);
  EXPECT_EQ(w.utils->RecordGameTimeEnd(), 75);
  EXPECT_EQ(w.utils->RecordGameTimeEnd(), 0);
}

// The five spin slots, with the device clock at 2026-12-25 10:00:00.
TEST(Utils, WheelSpinSlots) {
  struct Case {
    const char* name;
    std::vector<std::string> slots;       // before
    std::vector<std::string> after;       // after SaveLastMainViewOpenDialTime
    int inUse;                            // AutoCheck afterwards
    std::string firstInUse;               // GetLastNotExpired... before the save
    std::string stored;                   // the slots whose keys the save writes
  };
  // Must equal the fixture's default clock, because this is the text the save writes into the slot
  // it takes.
  const std::string now = "2026-12-25 10:00:00";
  // A slot is free from 4 hours on. The 25-hour row guards against comparing hours of the day
  // only, where 09:00 yesterday would look 1 hour old. In the last row the save drops 01:00 alone,
  // so 02:00 moves into slot 0 although it is 8 hours old. The count, which tests each slot, then
  // finds 2 in use, not 3.
  const Case cases[] = {
      {"empty: slot 0 takes the spin", {"", "", "", "", ""}, {now, "", "", "", ""}, 1, "", "0"},
      {"an old slot 0 drops, the others move down",
       {"2026-12-25 05:00:00", "2026-12-25 09:10:00", "2026-12-25 09:20:00", "2026-12-25 09:30:00", ""},
       {"2026-12-25 09:10:00", "2026-12-25 09:20:00", "2026-12-25 09:30:00", now, ""}, 4, "2026-12-25 09:10:00",
       "01234"},
      {"exactly 4 hours old is free",
       {"2026-12-25 06:00:00", "", "", "", ""}, {now, "", "", "", ""}, 1, "", "01234"},
      {"25 hours old is free",
       {"2026-12-24 09:00:00", "2026-12-25 09:00:00", "", "", ""}, {"2026-12-25 09:00:00", now, "", "", ""}, 2,
       "2026-12-25 09:00:00", "01234"},
      {"all five in use: slot 4 is replaced",
       {"2026-12-25 08:00:00", "2026-12-25 08:10:00", "2026-12-25 08:20:00", "2026-12-25 08:30:00",
        "2026-12-25 08:40:00"},
       {"2026-12-25 08:00:00", "2026-12-25 08:10:00", "2026-12-25 08:20:00", "2026-12-25 08:30:00", now}, 5,
       "2026-12-25 08:00:00", "4"},
      {"only slot 0 is examined for expiry",
       {"2026-12-25 01:00:00", "2026-12-25 02:00:00", "2026-12-25 09:00:00", "", ""},
       {"2026-12-25 02:00:00", "2026-12-25 09:00:00", now, "", ""}, 2, "2026-12-25 09:00:00", "01234"},
  };
  for (const Case& c : cases) {
    UtilsWorld w;
    game::DataCtrl& d = Data();
    // Gives the five separately named fields an index. The order must match the slot numbers,
    // since the keys below are built from the same index.
    std::string* slot[] = {&d.LastMainViewDialRotateTime, &d.LastMainViewDialRotateTimeOne,
                           &d.LastMainViewDialRotateTimeTwo, &d.LastMainViewDialRotateTimeThree,
                           &d.LastMainViewDialRotateTimeFour};
    for (int i = 0; i < 5; ++i) *slot[i] = c.slots[static_cast<size_t>(i)];
    // Has to run before the save, which shifts the slots and may replace one. It skips expired
    // slots: in the last row it passes 01:00 and 02:00 and returns 09:00.
    EXPECT_EQ(UtilsCtrl::GetLastNotExpiredMainViewOpenDialTime(), c.firstInUse) << c.name;
    UtilsCtrl::SaveLastMainViewOpenDialTime();
    // Read before the automatic check runs, so the keys compared below are those the spin itself
    // flushed.
    auto saved = w.Saved();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(*slot[i], c.after[static_cast<size_t>(i)]) << c.name << ": slot " << i;
      // Slot 0's key carries no number; slots 1 to 4 append theirs.
      const std::string key = i == 0 ? "LastOpenMainViewDialTime" : "LastOpenMainViewDialTime" + std::to_string(i);
      // A shift stores all five keys, a spin the key of the slot it took; nothing else is written.
      const bool stored = c.stored.find(static_cast<char>('0' + i)) != std::string::npos;
      ASSERT_EQ(saved->HasKey(key), stored) << c.name << ": " << key;
      if (stored) {
        EXPECT_EQ(saved->GetString(key, "(absent)"), c.after[static_cast<size_t>(i)]) << c.name << ": " << key;
      }
    }
    // Counts the slots as the save left them, so a spin just taken is included, and flushes the
    // result.
    UtilsCtrl::AutoCheckMainViewDialRotateAmountUnlock();
    EXPECT_EQ(d.mainViewOpenDialRotateAmount, c.inUse) << c.name;
    EXPECT_EQ(w.Saved()->GetInt("mainViewOpenDialRotateAmount", -1), c.inUse) << c.name;
  }
}

TEST(Utils, WheelSlotZeroAndTheSpinCount) {
  UtilsWorld w;
  EXPECT_EQ(UtilsCtrl::GetLastMainViewOpenDialTime(), "2026-12-25 10:00:00");  // empty: now
  Data().LastMainViewDialRotateTime = "2026-12-25 08:00:00";
  EXPECT_EQ(UtilsCtrl::GetLastMainViewOpenDialTime(), "2026-12-25 08:00:00");
  // The add is a plain step from 2 to 3 that does not look at the slots, as only slot 0 is filled
  // here.
  Data().mainViewOpenDialRotateAmount = 2;
  UtilsCtrl::AddMainViewDialRotateAmount();
  EXPECT_EQ(w.Saved()->GetInt("mainViewOpenDialRotateAmount", -1), 3);
  // A slot holding something no spin wrote counts as free (logged).
  Data().LastMainViewDialRotateTime = "yesterday";
  // The count is rebuilt from the slots rather than adjusted: the 3 from before becomes 0, because
  // the unreadable text is free and the other slots are empty.
  UtilsCtrl::AutoCheckMainViewDialRotateAmountUnlock();
  EXPECT_EQ(Data().mainViewOpenDialRotateAmount, 0);
}

TEST(Utils, Formatting) {
  struct Case {
    std::string got, want;
  };
  // FormatNum keeps its trailing zeros, with two decimals below 10000 and one from there on.
  // FormatNumber has at most two decimals and drops trailing zeros, so 9995 gives "10.00k" from
  // the first and "10K" from the second. Both print values below 1000, negative ones included,
  // without a suffix.
  const Case cases[] = {
      {UtilsCtrl::FormatNum(999), "999"},
      {UtilsCtrl::FormatNum(1234), "1.23k"},
      {UtilsCtrl::FormatNum(1000), "1.00k"},
      {UtilsCtrl::FormatNum(12345), "12.3k"},
      {UtilsCtrl::FormatNum(-5000), "-5000"},
      {UtilsCtrl::FormatNumber(999), "999"},
      {UtilsCtrl::FormatNumber(1000), "1K"},
      {UtilsCtrl::FormatNumber(1500), "1.5K"},
      {UtilsCtrl::FormatNumber(1234), "1.23K"},
      // Ties round in decimal, away from zero: as doubles 1.005 and 1.015
      // lie below their ties and would round down.
      {UtilsCtrl::FormatNum(1005), "1.01k"},
      {UtilsCtrl::FormatNum(1015), "1.02k"},
      {UtilsCtrl::FormatNum(1004), "1.00k"},
      {UtilsCtrl::FormatNum(9994), "9.99k"},
      {UtilsCtrl::FormatNum(9995), "10.00k"},  // below 10000: still two decimals
      {UtilsCtrl::FormatNum(10000), "10.0k"},
      {UtilsCtrl::FormatNum(10049), "10.0k"},
      {UtilsCtrl::FormatNum(10050), "10.1k"},
      {UtilsCtrl::FormatNum(99950), "100.0k"},
      {UtilsCtrl::FormatNum(INT_MAX), "2147483.6k"},
      {UtilsCtrl::FormatNumber(1005), "1.01K"},
      {UtilsCtrl::FormatNumber(1004), "1K"},
      {UtilsCtrl::FormatNumber(1100), "1.1K"},
      {UtilsCtrl::FormatNumber(9995), "10K"},
      {UtilsCtrl::FormatNumber(1999995), "2000K"},
      {UtilsCtrl::FormatNumber(INT_MAX), "2147483.65K"},
      {UtilsCtrl::FormatNumber(-5000), "-5000"},
      {UtilsCtrl::FormatTime(0), "--:--:--"},
      {UtilsCtrl::FormatTime(-5), "--:--:--"},
      {UtilsCtrl::FormatTime(3725), "01:02:05"},
      {UtilsCtrl::FormatTime(360000), "100:00:00"},  // hours not capped
      {UtilsCtrl::FormatTimeWithMillisecond(0), "--:--:--.--"},
      {UtilsCtrl::FormatTimeWithMillisecond(3725.5f), "01:02:05.50"},
      {UtilsCtrl::FormatTimeWithMillisecond(1.25f), "00:00:01.25"},
      {UtilsCtrl::FormatTimeNoHour(3725), "62:05"},
      {UtilsCtrl::FormatTimeNoHour(59), "00:59"},
      {UtilsCtrl::FormatTimeNoHour(0), "--:--"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Utils, LocalizedTexts) {
  struct Case {
    std::string got, want;
  };
  // The marks @, # and * take the first, second and third value, in that order, and each
  // occurrence is replaced. "@-#" with "a#" and "b" first becomes "a#-#", then "ab-b". "@ #" with
  // "*", "x" and "y" becomes "* #", then "* x", then "y x". Values without a mark are ignored.
  const Case cases[] = {
      {UtilsCtrl::GetLocalizeData("@/#", 3, 10), "3/10"},
      {UtilsCtrl::GetLocalizeData("@ and @", 7), "7 and 7"},
      {UtilsCtrl::GetLocalizeData("@#*", 1, 2, 3), "123"},
      {UtilsCtrl::GetLocalizeData("@ s", 1.5f), "1.5 s"},
      {UtilsCtrl::GetLocalizeData("@|#|*", 0.1f, 2.0f, -3.25f), "0.1|2|-3.25"},
      {UtilsCtrl::GetLocalizeData("获得@个", "金币"), "获得金币个"},
      // Later passes run on the whole text, inserted values included.
      {UtilsCtrl::GetLocalizeData("@-#", "a#", "b"), "ab-b"},
      {UtilsCtrl::GetLocalizeData("@ #", "*", "x", "y"), "y x"},
      {UtilsCtrl::GetLocalizeData("no marks", 5, 6), "no marks"},
      {UtilsCtrl::GetLocalizeData("", 5), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Utils, SkillNames) {
  UtilsWorld w;
  game::Localization& l = Data().LocalizationData;
  // Each text is different, so an id mapped to the wrong field cannot pass unnoticed.
  l.bullettext = "大子弹"; l.Morebullets = "多发"; l.RapidFire = "连射"; l.Scatteringbullets = "散射";
  l.flashBeforeOne = "闪现"; l.pressanattack = "冲刺"; l.Psyesis = "念力"; l.Annihilate = "湮灭";
  l.Implosion = "内爆"; l.noSkills = "无技能";
  // Indexed by skill id. Ids 1 to 9 have a name of their own; 0, 10 and negative ids fall back to
  // the noSkills text.
  const char* want[] = {"无技能", "大子弹", "多发", "连射", "散射", "闪现", "冲刺", "念力", "湮灭", "内爆", "无技能"};
  for (int id = 0; id <= 10; ++id) EXPECT_EQ(UtilsCtrl::GetSkillName(id), want[id]) << id;
  EXPECT_EQ(UtilsCtrl::GetSkillName(-1), "无技能");
}

TEST(Utils, FogColourText) {
  struct Case {
    const char* text;
    float r, g, b;
  };
  // Each part is divided by 255, so 51 becomes 0.2. Malformed text gives black as a whole: "12.34"
  // does not keep its two readable numbers.
  const Case cases[] = {
      {"255.0.51", 1.0f, 0.0f, 0.2f},
      {"0.0.0", 0, 0, 0},
      {"12.34", 0, 0, 0},       // two numbers: malformed
      {"1.2.3.4", 0, 0, 0},     // four
      {"a.b.c", 0, 0, 0},
      {"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that malformed text really writes 0 to the outputs instead of leaving
    // them untouched.
    float r = -1, g = -1, b = -1;
    UtilsCtrl::SplitSceneCamera_FogColor(c.text, r, g, b);
    EXPECT_FLOAT_EQ(r, c.r) << c.text;
    EXPECT_FLOAT_EQ(g, c.g) << c.text;
    EXPECT_FLOAT_EQ(b, c.b) << c.text;
  }
}

TEST(Utils, HeldPreloadActivatesOnlyWhenChanged) {
  UtilsWorld w;
  engine::log::StartCapture();
  w.utils->ChangeScene(game::SceneID::Main);  // nothing preloaded: a warning, nothing else
  EXPECT_TRUE(engine::log::CapturedContains("was not preloaded"));
  engine::log::StopCapture();
  // The dark mode's preload of the game scene is the menu's: one scene, one held load.
  w.utils->PreLoadScene(game::SceneID::Dark);
  ASSERT_TRUE(w.game->RunUntil([&] { return w.utils->Main.progress() >= 0.9f; }, 5));
  // A load that was not held would finish in this extra time. Progress staying at 0.9 and the
  // scene not being 2 show that it waits for ChangeScene.
  w.game->RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(w.utils->Main.progress(), 0.9f);
  EXPECT_NE(w.game->Scene(), 2);
  // The preload must have used the Main handle only.
  EXPECT_FALSE(w.utils->Loading.valid());
  w.utils->ChangeScene(game::SceneID::Main);
  // The load was started with Dark and is released with Main, which works because both ids mean
  // scene 2.
  ASSERT_TRUE(w.game->RunUntil([&] { return w.game->Scene() == 2; }, 1));
  EXPECT_TRUE(engine::Find("GameManager"));
}

TEST(Utils, SceneIdsAreTheBuildOrdersIndexes) {
  EXPECT_EQ(static_cast<int>(game::SceneID::Loading), 1);
  // Three modes share the value 2, so an id alone cannot tell which mode is being played.
  for (game::SceneID id : {game::SceneID::Main, game::SceneID::Normal, game::SceneID::Dark})
    EXPECT_EQ(static_cast<int>(id), 2);
  UtilsWorld w;
  EXPECT_EQ(engine::SceneManager::NameOf(1), "Loading");
  EXPECT_EQ(engine::SceneManager::NameOf(2), "Game");
  engine::log::StartCapture();
  w.utils->PreLoadScene(static_cast<game::SceneID>(0));  // the splash is never preloaded
  EXPECT_TRUE(engine::log::CapturedContains("UtilsCtrl: no scene 0"));
  engine::log::StopCapture();
  w.utils->PreLoadScene(game::SceneID::Loading);
  // The loading scene has its own handle, so preloading it must leave Main without a load.
  ASSERT_TRUE(w.game->RunUntil([&] { return w.utils->Loading.progress() >= 0.9f; }, 5));
  EXPECT_FALSE(w.utils->Main.valid());
}

TEST(Utils, TicketDaysUseTheDeviceDate) {
  UtilsWorld w("2026-02-03 10:00:00");
  // The day is counted within the year: 31 days of January plus 3 gives 34.
  EXPECT_EQ(UtilsCtrl::GetSystemTimeDay(), 34);
  EXPECT_EQ(UtilsCtrl::GetSystemTimeYear(), 2026);
  game::DataCtrl& d = Data();
  struct Case {
    int lastYear, lastDay;
    bool can;
  };
  // The year is compared before the day. 2025/300 allows a ticket although 300 is above 34, and
  // 2027/1 refuses one although 1 is below it, so a clock set back behind the last ticket yields
  // nothing.
  const Case cases[] = {{2026, 33, true}, {2026, 34, false}, {2025, 300, true}, {2027, 1, false}, {2025, 20, true}};
  for (const Case& c : cases) {
    d.LastGetTicketYear = c.lastYear;
    d.LastGetTicketDay = c.lastDay;
    EXPECT_EQ(UtilsCtrl::CanGetNewTicket(), c.can) << c.lastYear << "/" << c.lastDay;
  }
  // Starting from 1 tells adding from overwriting: 1 + 2 gives the 3 expected below, while a plain
  // assignment would leave 2.
  d.DarkModeTicketCount = 1;
  UtilsCtrl::UpdateGetNewTicketTime(2, 3);
  auto saved = w.Saved();
  EXPECT_EQ(saved->GetInt("lastgetticketday"), 34);
  EXPECT_EQ(saved->GetInt("lastgetticketyear"), 2026);
  EXPECT_EQ(saved->GetInt("darkmodeticketcount"), 3);
  EXPECT_EQ(saved->GetInt("supermodeticketcount"), 3);
  EXPECT_FALSE(UtilsCtrl::CheckNightModeLimit());
}

}  // namespace
