// Tween benchmarks: a frame with 2,000 running tweens beside 2,000 waiting
// routines, the tween pass alone, and heap allocations per steady-state frame.
#include <benchmark/benchmark.h>


#include "alloc_counter.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/world.h"


namespace {

// A behaviour whose one routine waits far beyond the run.
struct BenchSleeper : engine::Behaviour {
  engine::Routine Sleep() { co_await engine::WaitSeconds(1000); }
  void Start() override { StartRoutine("Sleep", Sleep()); }
};
ENGINE_REGISTER(BenchSleeper)

struct Quiet {
  Quiet() { engine::log::SetStderr(false); }
};
Quiet quiet;

// 2,000 endless tweens of the kinds the game runs most: local moves, scales,
// value tweens and small looping sequences.
void MakeTweens(float* values) {
  using engine::Tween;
  for (int i = 0; i < 2000; ++i) {
    engine::Transform* t = engine::CreateGameObject("t")->transform();
    const float d = 0.5f + 0.001f * static_cast<float>(i);
    switch (i % 8) {
      case 0: case 1: case 2: case 3:
        Tween::LocalMove(t, {1, 2, 3}, d).Loops(-1, engine::LoopType::Yoyo);
        break;
      case 4: case 5:
        Tween::Scale(t, 2, d).Ease(engine::Ease::OutBack).Loops(-1);
        break;
      case 6:
        Tween::To([values, i] { return values[i]; }, [values, i](float v) { values[i] = v; }, 1, d)
            .SetTarget(t)
            .Loops(-1, engine::LoopType::Yoyo);
        break;
      default:
        Tween::Sequence()
            .Append(Tween::LocalMoveY(t, 5, d))
            .Append(Tween::LocalMoveY(t, 0, d * 0.2f))
            .Loops(-1);
        break;
    }
  }
}

void RunFrames(benchmark::State& state, engine::World& w) {
  for (int i = 0; i < 10; ++i) w.Step();  // starts, first loops, pools settled
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    const long before = bench::g_allocs.load(std::memory_order_relaxed);
    w.Step();
    allocs += bench::g_allocs.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
  state.counters["tweens"] = engine::Tween::ActiveCount();
}

void BM_Frame2000Tweens2000WaitingRoutines(benchmark::State& state) {
  engine::World w;
  static float values[2000];
  MakeTweens(values);
  for (int i = 0; i < 2000; ++i) engine::CreateGameObject("r")->AddComponent<BenchSleeper>();
  RunFrames(state, w);
}
BENCHMARK(BM_Frame2000Tweens2000WaitingRoutines)->Unit(benchmark::kMillisecond);

void BM_Frame2000Tweens(benchmark::State& state) {
  engine::World w;
  static float values[2000];
  MakeTweens(values);
  RunFrames(state, w);
}
BENCHMARK(BM_Frame2000Tweens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
