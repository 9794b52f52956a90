// The merge shop on the real game scene (bench/merge_scene.h: M = 30, every
// weapon row buyable or locked by its level).
// - The shop's first opening: the weapon list built from its template, two
//   rows a frame, 30 rows in 15 frames. Goal: no frame over 2 ms (the
//   opening's own call counted in its frame); "max frame ms" is the slowest.
// - A reopening: every row refreshed (state, texts, prices) in the opening's
//   frame. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/merge_scene.h"
#include "engine/transform.h"
#include "game/merge/MergeStore.h"

namespace {

using bench::BoardScene;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

game::MergeStore* Store(BoardScene& scene) {
  engine::GameObject* go = scene.board().storeObj.get();
  return go ? go->GetComponent<game::MergeStore>() : nullptr;
}

// The clocks' own moments kept away from the measured frames.
void QuietClocks() {
  bench::HoldMergeClocks();
  BoardScene::Timers(0);
}

void BM_ShopFirstOpening(benchmark::State& state) {
  double worst = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<BoardScene>();
    if (!scene->ok() || !Store(*scene)) {
      state.SkipWithError("the game scene did not open");
      return;
    }
    QuietClocks();
    game::MergeStore& store = *Store(*scene);
    engine::Transform* rows = store.scrollCharParent.get();
    const int total = game::DataCtrl::Instance().MergeLevelTotalCount;
    state.ResumeTiming();
    Clock::time_point t0 = Clock::now();
    store.OnBtnStore();  // the opening's frame: the call and the frame after it
    scene->world().Step();
    double frame = Ms(Clock::now() - t0);
    int built = 1;
    while (rows->childCount() < total && built < 100) {
      worst = std::max(worst, frame);
      t0 = Clock::now();
      scene->world().Step();
      frame = Ms(Clock::now() - t0);
      ++built;
    }
    worst = std::max(worst, frame);
    frames += built;
    state.PauseTiming();
    if (rows->childCount() != total) state.SkipWithError("the weapon list was not built");
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["max frame ms"] = worst;
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShopFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShopReopening(benchmark::State& state) {
  BoardScene scene;
  game::MergeStore* store = scene.ok() ? Store(scene) : nullptr;
  if (!store) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  QuietClocks();
  store->OnBtnStore();
  for (int i = 0; i < 30; ++i) scene.world().Step();
  store->OnBtnClose();
  scene.world().Step();
  double worst = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    store->OnBtnStore();  // every row refreshed here
    scene.world().Step();
    worst = std::max(worst, Ms(Clock::now() - t0));
    state.PauseTiming();
    store->OnBtnClose();
    scene.world().Step();
    BoardScene::Timers(0);
    state.ResumeTiming();
  }
  state.counters["max frame ms"] = worst;
}
BENCHMARK(BM_ShopReopening)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
