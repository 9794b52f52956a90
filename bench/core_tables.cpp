// The whole start-up load (DataCtrl::initData) on the shipped content: every
// stored value, the start-up and merge tables, the A/B step and the stage
// tables, read from the resource files each time. Goal: under 15 ms.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/InitData.h"

namespace {

using game::DataCtrl;

void BM_InitData(benchmark::State& state) {
  engine::WorldOptions o;
  o.assetsDir = RUNNER_ASSETS_DIR;
  o.logToStderr = false;
  engine::World w(o);
  engine::log::SetStderr(false);
  DataCtrl& dc = DataCtrl::Instance();
  for (auto _ : state) {
    bool ok = dc.initData(nullptr);
    if (!ok) state.SkipWithError(dc.TableLoadError.c_str());
    benchmark::DoNotOptimize(dc.CharacterLists.data());
  }
  state.counters["stages"] = game::InitData::stageData ? game::InitData::stageData->StageList.size() : 0;
}
BENCHMARK(BM_InitData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
