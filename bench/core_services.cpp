// The services every run calls most often.
// - A steady-state pool request for a pre-warmed key: the parked copy is taken
//   and switched off again by its user, both in the timed loop (pausing the
//   timer costs more than the request). Goal: under 100 ns, zero allocations
//   in the request (the "allocs/request" counter counts the request only).
// - 10,000 GetLocalizeData calls with two placeholders. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/UtilsCtrl.h"

namespace {

engine::WorldOptions Quiet() {
  engine::WorldOptions o;
  o.logToStderr = false;
  o.assetsDir = RUNNER_ASSETS_DIR;
  return o;
}

void BM_PoolRequestPrewarmedKey(benchmark::State& state) {
  engine::World world(Quiet());
  engine::GameObject* root = engine::Instantiate(engine::Resources::Load("Prefabs/Core/BulletManager"));
  auto* pool = root->GetComponent<game::BulletManager>();
  for (const std::string* key : pool->PrewarmKeys()) pool->GetGameObjectInDic(*key);  // what the pre-warm does
  const std::string& key = pool->Goldbrick;
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::g_allocs.load(std::memory_order_relaxed);
    engine::GameObject* go = pool->GetGameObjectInDic(key);
    allocations += bench::g_allocs.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(go);
    go->SetActive(false);  // its user is done with it
  }
  state.counters["allocs/request"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PoolRequestPrewarmedKey);

void BM_GetLocalizeData10000TwoPlaceholders(benchmark::State& state) {
  const std::string text = "已通过@/#关";
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      std::string s = game::UtilsCtrl::GetLocalizeData(text, i, 10);
      benchmark::DoNotOptimize(s);
    }
  }
}
BENCHMARK(BM_GetLocalizeData10000TwoPlaceholders)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
