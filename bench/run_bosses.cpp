// Fight frames of the ground bosses on the real game scene, level 51 (above
// 50, where the later stages speed up): a run started by the run
// controller's start, its level taken away, the boss brought in by the
// player's BossCome, the player running and firing at it (out of harm's way,
// so the fight goes on), the boss's health held high so it never dies.
//
// - the gold pig in burst mode: its coin blocks and the coin bursts of the
//   hits in flight, its countdown held back from its run-away;
// - the tank in stage 2 above level 50 (the quickest moves, shells at 50 and
//   crazy mode), shells in flight, lasers and road-piece drops.
//
// 60 s of warm-up, then 60 s measured: the whole frame's time (the world's
// step, physics and interface included), its p99, and the heap allocations
// of the frames in which no template was instanced (a road-piece drop, an
// object made as a pool grows past its peak: such a frame and the two after
// it, the copies' first frame and first physics step, are counted apart).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/bosses/BossPig.h"
#include "game/bosses/BossTank.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60 * 60;
constexpr int kMeasuredFrames = 60 * 60;
constexpr float kHigh = 1e9f;

int ObjectCount() {
  static std::vector<engine::GameObject*> all;
  all.clear();
  engine::AllObjects(all);
  return static_cast<int>(all.size());
}

// The boss fight of `boss` (0 tank, 1 pig) on level 51; `hold` keeps the
// boss alive and in its mode every frame.
template <class Hold>
void Fight(benchmark::State& state, int boss, const char* name, Hold hold) {
  engine::log::SetStderr(false);
  for (auto _ : state) {
    bench::GameScene scene(name, [boss] {
      engine::Prefs::SetInt("levelGuideCount", 5);
      engine::Prefs::SetInt("LevelNum_Key", 51);
      engine::Prefs::SetInt("BossTypeNum", boss);
    });
    if (!scene.ok()) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    for (int i = 0; i < 150; ++i) scene.world().Step();  // the menu's time: the pool warms its keys
    game::GameManager::_instance->GameStart();
    game::CarMove* player = game::CarMove::_instance;
    player->RecycleLibs();
    if (engine::GameObject* goal = engine::Find("End(Clone)")) engine::Destroy(goal);
    game::UIManager::_instance->BuiltLevelKind = game::UIManager::LevelKind::None;
    scene.world().Step();
    player->BossCome();
    scene.world().Step();
    engine::GameObject* root = game::GameManager::_instance->BossTarget.get();
    if (!root) {
      state.SkipWithError("no boss came");
      return;
    }
    std::vector<double> ms;
    ms.reserve(kMeasuredFrames);
    long allocs = 0, allocatingFrames = 0, instancingFrames = 0, instancingAllocs = 0;
    int instancedAgo = 99;  // frames since a template was last instanced
    for (int f = 0; f < kWarmFrames + kMeasuredFrames; ++f) {
      player->state = game::CarState::Invincible;  // the fight goes on
      hold(root);
      const int objects = ObjectCount();
      const long heap = bench::g_allocs.load(std::memory_order_relaxed);
      const auto t0 = Clock::now();
      scene.world().Step();
      const double frame = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      const long made = bench::g_allocs.load(std::memory_order_relaxed) - heap;
      if (f < kWarmFrames) continue;
      ms.push_back(frame);
      // A frame that instanced a template and the two after it (the copies'
      // first frame and their first physics step) count apart.
      instancedAgo = ObjectCount() > objects ? 0 : instancedAgo + 1;
      if (instancedAgo <= 2) {
        ++instancingFrames;
        instancingAllocs += made;
        continue;
      }
      allocs += made;
      allocatingFrames += made > 0 ? 1 : 0;
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    const auto n = static_cast<double>(ms.size());
    state.counters["frames"] = n;
    state.counters["frame_mean_ms"] = sum / n;
    state.counters["frame_p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["frame_max_ms"] = ms.back();
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs) / (n - static_cast<double>(instancingFrames));
    state.counters["frames_allocating"] = static_cast<double>(allocatingFrames);
    state.counters["frames_instancing"] = static_cast<double>(instancingFrames);
    state.counters["instancing_allocs"] = static_cast<double>(instancingAllocs);
  }
}

void BM_PigBurst(benchmark::State& state) {
  Fight(state, 1, "run-bosses-pig", [](engine::GameObject* root) {
    auto* pig = root->transform()->GetChild(0)->gameObject()->GetComponent<game::BossPig>();
    pig->CurrentBlood = kHigh;
    pig->BloodsStage = kHigh;
    pig->EndTime = engine::DeviceClock::Now() + std::chrono::seconds(20);  // the countdown runs, the pig stays
  });
}

void BM_TankStage2AboveLevel50(benchmark::State& state) {
  Fight(state, 0, "run-bosses-tank", [](engine::GameObject* root) {
    auto* tank = root->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<game::BossTank>();
    if (tank->BossStage < 2) {
      tank->BloodsStage = kHigh;
      tank->CurrentBlood = 0.1f * kHigh;  // r < 0.2: the next hit or screen clear enters stage 2
      tank->CleanScreenCostHurt();
    }
    tank->CurrentBlood = 0.1f * kHigh;
  });
}

BENCHMARK(BM_PigBurst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TankStage2AboveLevel50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
