// The merge board on the real game scene (store on a data folder, the
// start-up tables loaded, every slot holding a weapon, the board shown).
// - A frame while a finger drags a weapon over the board and no weapon pays
//   (after the scene's first seconds; the clocks' own moments kept away).
//   Goal: under 0.2 ms, zero allocations in the frame ("allocs/frame").
// - A frame in which the twelve weapons all pay (twelve credits, the income
//   label's animations, one flush of the store). Measured.
// - One merge of two weapons (both slots, the new tile, the income text, its
//   one flush and the analytics event). Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/merge_scene.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeDataCtrl.h"

namespace {

using bench::BoardScene;

void BM_BoardFrameDragging(benchmark::State& state) {
  BoardScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  // The clocks' own moments (a gift box, an airdrop, the limited offer, the
  // idle hint) are events, not the steady frame: they are kept away.
  bench::HoldMergeClocks();
  game::DataCtrl::Instance().UserGuideDone = false;  // the idle hint waits for the guide
  const engine::Vector2 from = scene.Slot(0), a = scene.Slot(5), b = scene.Slot(10);
  engine::Input::Feed({engine::PointerEventKind::Down, 0, from});
  scene.world().Step();
  for (int i = 0; i < 300; ++i) {  // the scene's start-up work done, the drag on, every buffer warmed
    engine::Input::Feed({engine::PointerEventKind::Move, 0, i % 2 ? a : b});
    scene.world().Step();
  }
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    BoardScene::Timers(0);  // no payout in the measured frames
    const long before = bench::g_allocs.load(std::memory_order_relaxed);
    engine::Input::Feed({engine::PointerEventKind::Move, 0, frames % 2 ? a : b});
    scene.world().Step();
    allocations += bench::g_allocs.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  if (!scene.board().isDraging) state.SkipWithError("the drag ended");
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoardFrameDragging)->Unit(benchmark::kMicrosecond);

void BM_PayoutFrameTwelveWeapons(benchmark::State& state) {
  BoardScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  const size_t saves = engine::Prefs::Store().saves();
  for (auto _ : state) {
    BoardScene::Timers(7499);  // every weapon's 7500 ms cycle ends in the next frame
    scene.world().Step();
  }
  state.counters["flushes/frame"] = benchmark::Counter(static_cast<double>(engine::Prefs::Store().saves() - saves),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PayoutFrameTwelveWeapons)->Unit(benchmark::kMicrosecond);

void BM_MergeWithItsOneFlush(benchmark::State& state) {
  BoardScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  game::MergeDataCtrl::Instance->isAutoMerge = true;  // one automatic step: the merge of the first pair
  game::DataCtrl::Instance().CoinsAmount = 0;          // and no purchase after it
  size_t flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int slot = 0; slot < 12; ++slot) scene.board().ShowOneItem(slot, slot < 2 ? 3 : 6 + slot);
    const size_t before = engine::Prefs::Store().saves();
    state.ResumeTiming();
    scene.board().AutoMerge();
    state.PauseTiming();
    flushes += engine::Prefs::Store().saves() - before;
    state.ResumeTiming();
  }
  state.counters["flushes/merge"] = benchmark::Counter(static_cast<double>(flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MergeWithItsOneFlush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
