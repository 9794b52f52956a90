// Building a level on the real game scene and content, as a normal run's
// start builds it (UIManager::InitLib: the first road surface, the level
// choice and the build of the level's opening): a hand-made level (root
// level 13, 22 rows: the first seven placed), a generated one (root level
// 136, past the hand-made levels: seven of the weighted table's 22) and a
// boss level (root level 10: its whole road of 12 rows at once).
//
// Each build is a fresh run: the game scene is loaded again (its pool parks
// one copy of every segment when the registry wakes), one frame runs, and
// the build is timed alone. Three builds of each level warm the world's
// template cache (the goal, the money piles, the block set...); the builds
// after them are measured. Goals: under 5 ms per level build, no template
// read after the warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmBuilds = 3;
constexpr int kMeasuredBuilds = 30;

void BuildLevel(benchmark::State& state, int level, game::UIManager::LevelKind kind) {
  for (auto _ : state) {
    bench::GameScene scene("run_levels", [level] { engine::Prefs::SetInt(game::DataObject::LevelNum_Key, level); });
    if (!scene.ok()) {
      state.SkipWithError("the game scene and its tables did not load");
      return;
    }
    engine::World& world = scene.world();
    std::vector<double> ms;
    size_t templatesAtWarm = 0;
    long allocs = 0;
    int segments = 0;
    for (int build = 0; build < kWarmBuilds + kMeasuredBuilds; ++build) {
      world.LoadSceneNow(2);
      world.Step();
      game::UIManager* board = game::UIManager::_instance;
      if (build == kWarmBuilds) templatesAtWarm = engine::Resources::LoadedTemplates();
      const long heap = bench::g_allocs.load(std::memory_order_relaxed);
      const auto t0 = Clock::now();
      board->InitLib();
      const auto t1 = Clock::now();
      if (board->BuiltLevelKind != kind) {
        state.SkipWithError("the level was not built by the expected builder");
        return;
      }
      if (build < kWarmBuilds) continue;
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      allocs += bench::g_allocs.load(std::memory_order_relaxed) - heap;
      segments = board->StartNum;
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    state.counters["build_mean_ms"] = sum / static_cast<double>(ms.size());
    state.counters["build_median_ms"] = ms[ms.size() / 2];
    state.counters["build_max_ms"] = ms.back();
    state.counters["segments_placed"] = segments;
    state.counters["template_loads_after_warmup"] =
        static_cast<double>(engine::Resources::LoadedTemplates() - templatesAtWarm);
    state.counters["heap_allocs_per_build"] = static_cast<double>(allocs) / static_cast<double>(ms.size());
  }
}

void BM_HandMadeLevel(benchmark::State& state) { BuildLevel(state, 13, game::UIManager::LevelKind::HandMade); }
void BM_GeneratedLevel(benchmark::State& state) { BuildLevel(state, 136, game::UIManager::LevelKind::Generated); }
void BM_BossLevel(benchmark::State& state) { BuildLevel(state, 10, game::UIManager::LevelKind::Reward); }

BENCHMARK(BM_HandMadeLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GeneratedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BossLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
