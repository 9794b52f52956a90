// The player running and firing through a warm road: the real game scene and
// tables, a run started by the run controller's start, the rig in Run on the
// ground (the firing step twice a frame, the first weapon's cadence, shots
// from the template pool), a finger steering from side to side, and the road
// streamed under it by the stand-in builder (bench/road_builder.h; the
// level the run start builds is taken away, and its builders stream nothing). The
// player plays as in a boss fight, so that the blocks it runs into do not end
// the run (the fight's hit points are not counted yet).
//
// The player's logic (the rig's and the player object's frame callbacks,
// with the firing and the model's parts) is timed apart: the bench switches
// both behaviours off and calls their callbacks from an engine system right
// after the frame's Update and LateUpdate. 75 s warm the pool and the road
// (the level's 24 segments each placed once); the 60 s after them are
// measured. Goals: the player's logic under 0.1 ms a frame, 0 heap
// allocations a frame after warm-up. The whole frame's allocations are
// reported beside them (the road's piles and physics lists as they peak).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "bench/road_builder.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/system.h"
#include "engine/world.h"
#include "game/core/services/BulletManager.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/Car.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The player's callbacks, called where the frame would call them, timed.
struct PlayerLogic final : engine::System {
  int order() const override { return -100; }  // before the tweens
  game::Car* rig = nullptr;
  game::CarMove* player = nullptr;
  double seconds = 0;
  long allocs = 0;
  void Timed(void (*call)(PlayerLogic&)) {
    if (!rig || !player) return;
    const long heap = bench::g_allocs.load(std::memory_order_relaxed);
    const auto t0 = Clock::now();
    call(*this);
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    allocs += bench::g_allocs.load(std::memory_order_relaxed) - heap;
  }
  void AfterUpdate() override {
    Timed([](PlayerLogic& p) {
      p.rig->Update();
      p.player->Update();
    });
  }
  void AfterLateUpdate() override { Timed([](PlayerLogic& p) { p.player->LateUpdate(); }); }
};

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 75 * 60;  // one loop of the level: every segment placed once
constexpr int kMeasuredFrames = 60 * 60;

void BM_RunPlayer60s(benchmark::State& state) {
  engine::log::SetStderr(false);
  for (auto _ : state) {
    bench::GameScene scene("run-player", [] { engine::Prefs::SetInt("levelGuideCount", 5); });
    if (!scene.ok()) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    bench::RoadBuilder b;
    game::GameManager::_instance->GameStart();
    game::CarMove* player = game::CarMove::_instance;
    // The stand-in builder's road only: the level the start built goes, and
    // the level builders stream nothing more.
    player->RecycleLibs();
    if (engine::GameObject* goal = engine::Find("End(Clone)")) engine::Destroy(goal);
    game::UIManager::_instance->BuiltLevelKind = game::UIManager::LevelKind::None;
    b.Begin(4000);
    game::Car* rig = game::Car::_instance;
    player->isBossBired = true;  // blocks met are hits of a fight, which are not counted
    PlayerLogic& logic = engine::GetSystem<PlayerLogic>();
    logic.rig = rig;
    logic.player = player;
    rig->SetEnabled(false);
    player->SetEnabled(false);

    std::vector<double> logicMs;
    logicMs.reserve(kMeasuredFrames);
    long frameAllocs = 0, allocatingFrames = 0, playerAllocs = 0;
    int volleys = 0;
    float lastTimes = 0;
    engine::Input::Feed({engine::PointerEventKind::Down, 0, {540, 700}});
    for (int f = 0; f < kWarmFrames + kMeasuredFrames; ++f) {
      // The finger sweeps from side to side, twice a second.
      const float x = 540 + 400 * std::sin(static_cast<float>(f) * kFrame * 6.283f * 0.5f);
      engine::Input::Feed({engine::PointerEventKind::Move, 0, {x, 700}});
      const bool measuring = f >= kWarmFrames;
      const double logicBefore = logic.seconds;
      const long logicAllocsBefore = logic.allocs;
      const long heap = bench::g_allocs.load(std::memory_order_relaxed);
      scene.world().Step();
      b.Stream();
      if (player->times < lastTimes) ++volleys;
      lastTimes = player->times;
      if (!measuring) {
        if (f == kWarmFrames - 1) volleys = 0;
        continue;
      }
      const long all = bench::g_allocs.load(std::memory_order_relaxed) - heap;
      frameAllocs += all;
      allocatingFrames += all > 0 ? 1 : 0;
      playerAllocs += logic.allocs - logicAllocsBefore;
      logicMs.push_back((logic.seconds - logicBefore) * 1000);
    }
    if (!player->gameObject()->activeInHierarchy()) {
      state.SkipWithError("the player died");
      return;
    }
    std::vector<double> sorted = logicMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : sorted) sum += v;
    const auto n = static_cast<double>(sorted.size());
    int copies = 0;
    for (auto& [k, list] : game::BulletManager::_Instance->m_dic) copies += static_cast<int>(list.size());
    state.counters["frames"] = n;
    state.counters["distance"] = rig->transform()->position().z;
    state.counters["volleys_per_s"] = volleys / (n * kFrame);
    state.counters["player_logic_mean_ms"] = sum / n;
    state.counters["player_logic_p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["player_logic_max_ms"] = sorted.back();
    state.counters["player_heap_allocs_per_frame"] = static_cast<double>(playerAllocs) / n;
    state.counters["frame_heap_allocs_per_frame"] = static_cast<double>(frameAllocs) / n;
    state.counters["frames_allocating"] = static_cast<double>(allocatingFrames);
    state.counters["pooled_copies"] = copies;
    state.counters["segments_placed"] = static_cast<double>(b.placed.size());
  }
}
BENCHMARK(BM_RunPlayer60s)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
