// A whole headless start-up, as the executable runs it: a world on a fresh data
// folder with the project's assets, scene 0, and frames until the game scene's
// first frame, with a time server on 127.0.0.1 that answers at once.
//
// Goal: under 0.5 s of wall time beyond the start-up's own waits (1 s of
// splash, the SDK's answer delay, 1 s of the gate), which headless runs step
// through without sleeping. Counters split the wall time of one start-up:
//   tables_ms  the frame of the SDK's answer (the data store's whole load)
//   scenes_ms  loading scenes 0, 1 and 2 (the frames that replace a scene)
//   frames_ms  every other frame (the waits stepped through, the bar's load)
//   reply_ms   wall time spent waiting for the time reply to arrive
//   platform_ms the world and its platform (store, logs, stand-ins)
// and wait_s is the game time those frames stood for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/core/startup/SdkCtrl.h"
#include "tests/support/time_server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }


void BM_StartupToGameScene(benchmark::State& state) {
  // tests/support/time_server.py answering one fixed time.
  testsupport::TimeServerProcess server(std::string(RUNNER_ASSETS_DIR) + "/../tests/support/time_server.py",
                                        {"--body", "2026-12-25 10:00:00", "--seconds", "600"});
  if (server.port <= 0) {
    state.SkipWithError("the time server did not start");
    return;
  }
  engine::log::SetStderr(false);
  double tables = 0, scenes = 0, frames = 0, reply = 0, platform = 0, waited = 0, total = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = std::filesystem::temp_directory_path().string() + "/bench-startup-" +
                            std::to_string(getpid()) + "-" + std::to_string(runs);
    std::filesystem::remove_all(dir);
    state.ResumeTiming();

    const auto start = Clock::now();
    {
      engine::WorldOptions wo;
      wo.assetsDir = RUNNER_ASSETS_DIR;
      wo.logToStderr = false;
      engine::World world(wo);
      engine::PlatformOptions po;
      po.dataDir = dir;
      po.settings.timeServer = server.base();
      std::string error;
      if (!engine::StartPlatform(po, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      platform += Ms(Clock::now() - start);
      auto t = Clock::now();
      if (!world.LoadSceneNow(0)) {
        state.SkipWithError("scene 0 did not load");
        return;
      }
      scenes += Ms(Clock::now() - t);

      int scene = 0;
      bool answered = false;
      while (scene != 2 && engine::Time::time() < 30) {
        // The reply arrives on a worker thread: wait for it rather than let
        // hundreds of frames of game time pass.
        if (engine::Http::pending() > 0) {
          t = Clock::now();
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          reply += Ms(Clock::now() - t);
        }
        t = Clock::now();
        world.Step();
        const double ms = Ms(Clock::now() - t);
        const int now = engine::SceneManager::ActiveScene().index;
        const bool answerNow = game::SdkCtrl::Instance && game::SdkCtrl::Instance->isInitAB;
        if (now != scene) {
          scenes += ms;
        } else if (answerNow && !answered) {
          tables += ms;
        } else {
          frames += ms;
        }
        answered = answerNow;
        scene = now;
      }
      t = Clock::now();
      world.Step();  // the game scene's first frame
      frames += Ms(Clock::now() - t);
      waited += engine::Time::time();
      if (scene != 2) state.SkipWithError("the game scene did not open");
    }
    total += Ms(Clock::now() - start);
    ++runs;
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  if (runs == 0) return;
  state.counters["tables_ms"] = tables / runs;
  state.counters["scenes_ms"] = scenes / runs;
  state.counters["frames_ms"] = frames / runs;
  state.counters["reply_ms"] = reply / runs;
  state.counters["platform_ms"] = platform / runs;
  state.counters["total_ms"] = total / runs;
  state.counters["wait_s"] = waited / runs;
}
BENCHMARK(BM_StartupToGameScene)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
