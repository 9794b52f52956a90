// The merge board's pause rule and the legacy task table's loader.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/services/TaslAnalysis.h"
#include "game/merge/MergeIdle.h"
#include "game/run/InitData.h"
#include "tables_fixture.h"
#include "tests/support/test_game.h"

namespace {

using namespace std::chrono;
using game::MergeIdle;

TEST(MergeIdlePause, TheWholeAbsenceCountsAndABackwardClockIsZero) {
  struct Case { const char* name; seconds away; bool asks; };
  const Case cases[] = {
      {"9m59s", minutes(9) + seconds(59), false},
      {"10m", minutes(10), true},
      {"2h", hours(2), true},
      {"1d5m", hours(24) + minutes(5), true},   // hours and minutes alone would read 5 minutes
      {"1d", hours(24), true},
      {"clock set back", -hours(3), false},
      {"clock set back a day", -hours(24) - minutes(20), false},
  };
  system_clock::time_point from = system_clock::time_point{} + hours(24 * 20000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MergeIdle::IsLongPause(from, from + c.away), c.asks);
  }
}

// A resumed game asks for the server time only after the guide is done and a
// long pause. Without a start-up object the request cannot go out: the
// warning shows that it was asked for.
TEST(MergeIdlePause, AsksOnlyOnceTheGuideIsDone) {
  for (bool guideDone : {false, true}) {
    SCOPED_TRACE(guideDone);
    tables_test::TableWorld w;
    game::DataCtrl::Instance().UserGuideDone = guideDone;
    auto* go = engine::CreateGameObject("MergeIdle");
    go->AddComponent<MergeIdle>();
    w.world.Step();
    engine::log::StartCapture();
    w.world.SetPaused(true);
    for (int i = 0; i < 11; ++i) w.world.Step(60.0f);  // eleven minutes away
    w.world.SetPaused(false);
    EXPECT_EQ(engine::log::CapturedContains("no start-up object to ask for the server time"), guideDone);
    engine::log::StopCapture();
  }
}

// The real game: after a long pause the server time is asked for again and
// the offline reward is offered once the reply has been processed; a failed
// request offers nothing.
TEST(MergeIdlePause, OfferFollowsAProcessedServerTimeOnly) {
  for (bool serverOk : {true, false}) {
    SCOPED_TRACE(serverOk);
    testsupport::TestGameOptions o;
    o.abDelay = 0.2f;
    o.timeReply = "2026-12-25 10:00:00";
    if (!serverOk) o.timeServerArgs = {"--status", "500"};
    o.now = "2026-12-25 09:00:00";
    testsupport::TestGame g(o);
    ASSERT_EQ(g.startError(), "");
    ASSERT_TRUE(g.RunUntilScene(2, 20));
    game::DataCtrl::Instance().UserGuideDone = true;
    engine::CreateGameObject("MergeIdle")->AddComponent<MergeIdle>();
    g.RunSeconds(3);  // the start-up's own time request is over
    engine::log::StartCapture();
    g.world().SetPaused(true);
    for (int i = 0; i < 11; ++i) g.world().Step(60.0f);
    g.world().SetPaused(false);
    bool offered =
        g.RunUntil([] { return engine::log::CapturedContains("back after a long pause"); }, 20);
    engine::log::StopCapture();
    EXPECT_EQ(offered, serverOk);
  }
}

TEST(LegacyTasks, LoadedWhenPresentAndUnsetWhenAbsent) {
  {
    tables_test::TableWorld w;
    auto* go = engine::CreateGameObject("Tasks");
    go->AddComponent<game::TaslAnalysis>();
    w.world.Step();
    ASSERT_TRUE(game::InitData::taskData);
    EXPECT_EQ(game::InitData::taskData->AchievementList.size(), 9u);
    EXPECT_EQ(game::InitData::taskData->AchievementList.at(3).parm1, 100);
  }
  tables_test::AssetsCopy copy;
  copy.Remove("TaskDataJson/AchievementJson.json");
  tables_test::TableWorld w(copy.path());
  auto* go = engine::CreateGameObject("Tasks");
  go->AddComponent<game::TaslAnalysis>();
  w.world.Step();
  EXPECT_FALSE(game::InitData::taskData);
}

}  // namespace
