// The start-up in a test world: the server time's dates on the calendar, the
// loading bar, the start-up object's instance rules, later time requests and
// the A/B answer's first-answer rule. The whole start-up against the real
// executable is in the test_*.py files beside this one.
#include <gtest/gtest.h>

#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui_widgets.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/startup/Loading.h"
#include "game/core/sdk/NorvGameManager.h"
#include "game/core/startup/SdkCtrl.h"
#include "game/core/sdk/ZilManager.h"
#include "tests/support/test_game.h"

namespace {

using engine::Prefs;
using game::DataCtrl;
using game::Loading;
using game::SdkCtrl;
using testsupport::TestGame;
using testsupport::TestGameOptions;

constexpr const char* kReply = "2026-12-25 10:00:00";

// The stored log-in state before a reply, and what the reply must leave.
struct LoginCase {
  const char* what;
  const char* registered;  // "-" on a first run
  const char* lastLogin;
  int continuous, loginDays;
  const char* reply;
  int wantContinuous, wantLoginDays;
  const char* wantLastLogin;
};

const LoginCase kLoginCases[] = {
    {"first run", "-", "-", 0, 0, "2026-01-31 10:00:00", 0, 0, "2026-01-31 00:00:00"},
    {"same day", "2026-01-31 00:00:00", "2026-01-31 00:00:00", 0, 0, "2026-01-31 23:59:59", 0, 0,
     "2026-01-31 00:00:00"},
    {"month end", "2026-01-31 00:00:00", "2026-01-31 00:00:00", 0, 0, "2026-02-01 00:00:00", 1, 2,
     "2026-02-01 00:00:00"},
    {"year end", "2026-12-01 00:00:00", "2026-12-31 00:00:00", 4, 31, "2027-01-01 08:00:00", 5, 32,
     "2027-01-01 00:00:00"},
    {"to 29 February", "2028-02-01 00:00:00", "2028-02-28 00:00:00", 2, 28, "2028-02-29 08:00:00", 3, 29,
     "2028-02-29 00:00:00"},
    {"over 29 February", "2028-02-01 00:00:00", "2028-02-28 00:00:00", 2, 28, "2028-03-01 08:00:00", 1, 30,
     "2028-03-01 00:00:00"},
    {"no 29 February", "2027-02-01 00:00:00", "2027-02-28 00:00:00", 2, 28, "2027-03-01 08:00:00", 3, 29,
     "2027-03-01 00:00:00"},
    {"a leap year of days", "2027-03-01 00:00:00", "2028-02-29 00:00:00", 1, 366, "2028-03-01 00:00:00", 2, 367,
     "2028-03-01 00:00:00"},
    {"three days later", "2026-01-01 00:00:00", "2026-01-10 00:00:00", 9, 10, "2026-01-13 06:00:00", 1, 13,
     "2026-01-13 00:00:00"},
    // A stored time of day counts: 23:00 to the next midnight is no whole day.
    {"part of a day", "2026-01-01 00:00:00", "2026-01-01 23:00:00", 1, 1, "2026-01-02 09:00:00", 1, 2,
     "2026-01-01 23:00:00"},
    // A server day before the last log-in changes no streak.
    {"clock went back", "2026-01-01 00:00:00", "2026-01-05 00:00:00", 3, 5, "2026-01-03 09:00:00", 3, 3,
     "2026-01-05 00:00:00"},
    // A damaged last log-in is mended to today and the streak is kept.
    {"damaged last log-in", "2026-01-01 00:00:00", "yesterday", 3, 5, "2026-01-06 09:00:00", 3, 6,
     "2026-01-06 00:00:00"},
};

TEST(ServerTimeDates, LoginDaysOnTheCalendar) {
  for (const LoginCase& c : kLoginCases) {
    SCOPED_TRACE(c.what);
    TestGame g({.loadFirstScene = false});
    DataCtrl& d = DataCtrl::Instance();
    d.RegisterDate = c.registered;
    d.LastSignInTime = c.registered;
    d.LastLoginTime = c.lastLogin;
    d.ContinuousLoginDays = c.continuous;
    d.LoginDays = c.loginDays;
    d.LoginTime = "-";
    SdkCtrl::ApplyServerTime(d, c.reply);
    EXPECT_EQ(d.ContinuousLoginDays, c.wantContinuous);
    EXPECT_EQ(d.LoginDays, c.wantLoginDays);
    EXPECT_EQ(d.LastLoginTime, c.wantLastLogin);
    EXPECT_EQ(d.TimeNow, c.reply);
    EXPECT_EQ(d.DateNow, std::string(c.reply).substr(0, 10) + " 00:00:00");
    // Everything it changed is stored, and flushed.
    EXPECT_EQ(Prefs::Store().pendingChanges(), 0u);
    EXPECT_EQ(Prefs::GetString("loginTime"), c.reply);
    EXPECT_EQ(Prefs::GetString("lastLoginTime", c.wantLastLogin), c.wantLastLogin);
    EXPECT_EQ(Prefs::GetInt("continuousLoginDays", c.wantContinuous), c.wantContinuous);
    EXPECT_EQ(Prefs::GetInt("loginDays", c.wantLoginDays), c.wantLoginDays);
    EXPECT_EQ(Prefs::HasKey("lastLoginTime"), std::string(c.wantLastLogin) != c.lastLogin);
  }
}

TEST(ServerTimeDates, LoginTimeInMemoryKeepsTheLaunchBefore) {
  TestGame g({.loadFirstScene = false});
  DataCtrl& d = DataCtrl::Instance();
  d.RegisterDate = d.LastLoginTime = "2026-12-20 00:00:00";
  d.LoginTime = "2026-12-20 18:00:00";
  SdkCtrl::ApplyServerTime(d, kReply);
  EXPECT_EQ(d.LoginTime, "2026-12-20 18:00:00");
  EXPECT_EQ(Prefs::GetString("loginTime"), kReply);

  d.LoginTime = "-";
  SdkCtrl::ApplyServerTime(d, kReply);
  EXPECT_EQ(d.LoginTime, kReply);
}

TEST(ServerTimeDates, RegistrationIsWrittenOnTheFirstRunOnly) {
  TestGame g({.loadFirstScene = false});
  DataCtrl& d = DataCtrl::Instance();
  d.RegisterDate = d.LastSignInTime = d.LastLoginTime = "-";
  SdkCtrl::ApplyServerTime(d, "2026-12-25 23:59:59");
  for (const char* key : {"userRegisterTime", "lastSignInTime", "lastLoginTime"})
    EXPECT_EQ(Prefs::GetString(key), "2026-12-25 00:00:00") << key;
  d.LastSignInTime = "2026-12-26 00:00:00";  // the sign-in screen moved it
  SdkCtrl::ApplyServerTime(d, "2026-12-27 01:00:00");
  EXPECT_EQ(Prefs::GetString("userRegisterTime"), "2026-12-25 00:00:00");
  EXPECT_EQ(Prefs::GetString("lastSignInTime"), "2026-12-25 00:00:00");
  EXPECT_EQ(d.LastSignInTime, "2026-12-26 00:00:00");
  EXPECT_EQ(d.LoginDays, 3);
  EXPECT_EQ(d.ContinuousLoginDays, 1);
}

TEST(ServerTimeDates, WhatCountsAsAReply) {
  struct {
    const char* text;
    bool date;
  } cases[] = {
      {"2026-12-25 10:00:00", true},  {"2028-02-29 23:59:59", true},  {"2027-02-29 10:00:00", false},
      {"2026-12-25", false},          {"2026-12-25T10:00:00", false}, {"2026-13-01 10:00:00", false},
      {"2026-12-25 24:00:00", false}, {"", false},                    {"2026-12-25 10:00:00 x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SdkCtrl::IsServerTime(c.text), c.date) << c.text;
}

TEST(Splash, OpensTheLoadingScreenAfterOneSecond) {
  TestGame g({.abConfig = std::nullopt});
  ASSERT_EQ(g.startError(), "");
  EXPECT_EQ(g.Scene(), 0);
  ASSERT_TRUE(g.RunUntilScene(1, 5));
  // Loaded at the end of the frame in which the 1 s wait ended.
  EXPECT_GE(engine::Time::time(), 1.0f);
  EXPECT_LE(engine::Time::time(), 1.0f + 2.0f / 60.0f);
}

TEST(LoadingBar, PercentText) {
  struct {
    float fill;
    const char* text;
  } cases[] = {{0.1f, "10%"}, {0.55f, "55%"}, {0.9f + 0.1f, "100%"}, {1.0f / 3.0f, "33.33334%"}, {0.123f, "12.3%"}};
  for (const auto& c : cases) EXPECT_EQ(Loading::PercentText(c.fill), c.text) << c.fill;
}

// The real loading scene: the bar starts at the held load's progress plus 0.1
// and the flag rises in the first frame the fill is exactly 1.
TEST(LoadingBar, FillsToExactlyOneOnTheHeldLoad) {
  TestGame g({.abConfig = std::nullopt, .loadFirstScene = false});
  ASSERT_TRUE(g.world().LoadSceneNow(1));
  g.Step();  // Start: the background load begins
  Loading* loading = Loading::_instance;
  ASSERT_NE(loading, nullptr);
  engine::Image* bar = loading->SliderValue;
  ASSERT_NE(bar, nullptr);
  int frames = 0;
  while (!loading->isLoading && frames < 600) {
    EXPECT_LT(bar->fillAmount(), 1.0f);
    EXPECT_GE(bar->fillAmount(), 0.1f);
    g.Step();
    ++frames;
  }
  ASSERT_TRUE(loading->isLoading);
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_EQ(loading->loadnum, 1.0f);
  EXPECT_EQ(loading->async.progress(), 0.9f);
  g.RunSeconds(0.5f);
  EXPECT_TRUE(loading->isLoading);
  EXPECT_EQ(engine::SceneManager::ActiveScene().index, 1);  // the held load never activates
}

TEST(StartupGate, OpensGameSceneAfterReplyAndFullBar) {
  TestGame g({.abConfig = "non", .timeReply = kReply});
  ASSERT_EQ(g.startError(), "");
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  EXPECT_TRUE(DataCtrl::Instance().IsGotTime);  // opened by the reply, not by the 5 s fallback
  EXPECT_TRUE(DataCtrl::Instance().InitGame);
  EXPECT_LT(engine::Time::time() - SdkCtrl::Instance->startTime, 1.1f);
  EXPECT_EQ(g.PrefString("userRegisterTime"), "2026-12-25 00:00:00");
  EXPECT_EQ(DataCtrl::Instance().TimeNow, kReply);
  EXPECT_EQ(DataCtrl::Instance().DateNow, "2026-12-25 00:00:00");
}

TEST(StartupObject, FirstInstanceSurvivesAndALaterOneDoesNothing) {
  TestGame g({.abDelay = 0.2f});
  ASSERT_EQ(g.startError(), "");
  ASSERT_TRUE(g.RunUntilScene(1, 5));
  g.Step();
  SdkCtrl* first = SdkCtrl::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  engine::Application::SetTargetFrameRate(30);
  engine::GameObject* other = engine::CreateGameObject("SdkCtrl2");
  other->AddComponent<SdkCtrl>();
  g.Step();
  EXPECT_EQ(SdkCtrl::Instance.get(), first);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);  // set by the first one only
  first->optimizationQua();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  ASSERT_TRUE(g.RunUntilScene(2, 20));
  g.Step();
  EXPECT_EQ(SdkCtrl::Instance.get(), first);
  EXPECT_TRUE(first->isSceneLoaded);
  EXPECT_TRUE(DataCtrl::Instance().InitGame);
  EXPECT_EQ(g.SdkCalls("FetchABConfig").size(), 1u);
  // Another load of the game scene keeps the start-up object and never fires the gate again.
  engine::log::StartCapture();
  engine::SceneManager::Load(2);
  g.RunSeconds(6);
  EXPECT_EQ(SdkCtrl::Instance.get(), first);
  EXPECT_FALSE(engine::log::CapturedContains("start-up gate open"));
  engine::log::StopCapture();
}

// The answer's frame runs the whole initialisation on the stored values: the
// ads and analytics start after the store is loaded (the log-in event carries
// the stored level, the leaderboards start from the stored bests), the
// loading screen gets its caption and a tip, and the time request starts.
TEST(StartupObject, TheInitialisationRunsOnTheLoadedStore) {
  TestGame g({.abDelay = 0.2f, .timeReply = kReply});
  ASSERT_EQ(g.startError(), "");
  Prefs::SetInt("currentLevel", 7);
  Prefs::SetInt("bestDistance", 120);
  Prefs::SetInt("bestDistanceSuper", 300);
  Prefs::Save();
  EXPECT_NE(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low);
  ASSERT_TRUE(g.RunUntil([] { return SdkCtrl::Instance && SdkCtrl::Instance->isInitAB; }, 10));
  SdkCtrl* sdk = SdkCtrl::Instance;
  EXPECT_TRUE(game::ADManager::Instance().isInit);
  EXPECT_TRUE(game::ZilManager::Instance().isInit);

  const auto events = g.SdkCalls("SendEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].args, (std::vector<std::string>{"gt_log_in", R"({"lev":"7"})"}));
  const auto fetch = g.SdkCalls("FetchABConfig");
  ASSERT_EQ(fetch.size(), 1u);
  EXPECT_LT(fetch[0].frame, events[0].frame);

  game::NorvGameManager& lb = game::NorvGameManager::Instance();
  EXPECT_EQ(lb.mHighestPostedEndlessDistance, 120);
  EXPECT_EQ(lb.mHighestPostedSuperScore, 300);
  EXPECT_EQ(lb.mHighestPostedLevel, 7);

  engine::Text* caption = sdk->loadingLocal;
  engine::Text* tip = sdk->tipsText;
  ASSERT_TRUE(caption && tip);
  EXPECT_EQ(caption->text, DataCtrl::Instance().LocalizationData.loading);
  EXPECT_FALSE(tip->text.empty());
  EXPECT_GT(sdk->startTime, 0.0f);
  EXPECT_EQ(sdk->startWWWTime, sdk->startTime) << "the time request starts in the same frame";
  EXPECT_EQ(sdk->isReady, 0);
  EXPECT_FALSE(sdk->isSceneLoaded);
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::Low);
}

TEST(StartupObject, OnlyTheFirstAnswerCounts) {
  TestGame g({.abConfig = R"({"stagelistversion": "1"})", .abDelay = 0.2f});
  ASSERT_TRUE(g.RunUntil([] { return SdkCtrl::Instance && SdkCtrl::Instance->isInitAB; }, 10));
  SdkCtrl* sdk = SdkCtrl::Instance;
  const float startTime = sdk->startTime;
  EXPECT_EQ(g.PrefInt("stagelistversion", -1), 1);
  g.Step();
  sdk->ABConfigFetched(R"({"stagelistversion": "2", "endlesslistversion": "1"})");
  sdk->ABConfigFetched("non");
  EXPECT_EQ(sdk->startTime, startTime);
  EXPECT_EQ(g.PrefInt("endlesslistversion", -1), -1);
  EXPECT_EQ(static_cast<int>(DataCtrl::Instance().StageListVersion), 1);
}

// The SDK's values may carry white space, line ends included: "1\n" is 1.
TEST(StartupObject, VersionValuesAreReadBetweenWhiteSpace) {
  struct Case {
    const char* answer;
    int stage, endless, adconfig;
  } cases[] = {
      {R"({"stagelistversion": "1\n", "endlesslistversion": "\t2\r\n", "adconfig": " 3 "})", 1, 2, 3},
      {R"({"stagelistversion": "1 2", "endlesslistversion": "\n", "adconfig": "x"})", -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TestGame g({.abConfig = c.answer, .abDelay = 0.2f});
    ASSERT_TRUE(g.RunUntil([] { return SdkCtrl::Instance && SdkCtrl::Instance->isInitAB; }, 10));
    EXPECT_EQ(g.PrefInt("stagelistversion", -1), c.stage);
    EXPECT_EQ(g.PrefInt("endlesslistversion", -1), c.endless);
    EXPECT_EQ(DataCtrl::Instance().ADCachedVersion, c.adconfig);
  }
}

TEST(StartupObject, AdConfigIsForThisProcessOnly) {
  TestGame g({.abConfig = R"({"adconfig": "3", "stagelistversion": ""})", .abDelay = 0.2f});
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  EXPECT_EQ(DataCtrl::Instance().ADCachedVersion, 3);
  EXPECT_EQ(static_cast<int>(DataCtrl::Instance().StageListVersion), -1);
  g.Relaunch();
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  EXPECT_EQ(DataCtrl::Instance().ADCachedVersion, 3);  // answered again
  EXPECT_FALSE(g.HasPref("adconfig"));
}

// The merge board's later request: the callback runs after a processed reply
// (good or empty), never after a failed one, and no reply counts for the gate.
TEST(LaterTimeRequest, CallbackAndNoGateCount) {
  TestGame g({.abDelay = 0.2f, .timeReply = kReply});
  ASSERT_EQ(g.startError(), "");
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  SdkCtrl* sdk = SdkCtrl::Instance;
  ASSERT_NE(sdk, nullptr);
  ASSERT_TRUE(g.RunUntil([] { return DataCtrl::Instance().IsGotTime; }, 20));
  int calls = 0;
  sdk->GetTimeFormNet([&calls] { ++calls; });
  EXPECT_FALSE(DataCtrl::Instance().IsGotTime);
  ASSERT_TRUE(g.RunUntil([&calls] { return calls > 0; }, 20));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(DataCtrl::Instance().IsGotTime);
  EXPECT_EQ(sdk->isReady, 0);
  // The callback stays stored: a reply processed later runs it again.
  sdk->SplitTime("");
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(DataCtrl::Instance().IsGotTime);
  // An absent callback replaces it.
  sdk->GetTimeFormNet(nullptr);
  EXPECT_FALSE(sdk->menuCallback);
}

TEST(LaterTimeRequest, FailedRequestRunsNoCallback) {
  TestGame g({.abDelay = 0.2f, .timeReply = kReply, .timeServerArgs = {"--status", "500"}});
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  int calls = 0;
  SdkCtrl::Instance->GetTimeFormNet([&calls] { ++calls; });
  g.RunSeconds(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(DataCtrl::Instance().IsGotTime);
  EXPECT_FALSE(g.HasPref("loginTime"));
}

}  // namespace
