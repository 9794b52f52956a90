// The road streamed under a running player: the real game scene (its pool
// holds a parked copy of every segment), a player running 2,000 m at the run
// speed (22 units a second, the first character's move speed) over a laid
// road, and a level of 24 segments in a loop with gaps of 10 to 30. The
// bench stands in for the level builder: it places the level's first seven
// segments and one more for every segment the streaming reports passed, as
// the hand-made builder does (pool request, streaming component, position,
// money pile); the streaming components ask, hand back and recycle.
//
// Each frame is timed whole; the physics step (with its contact callbacks) is
// timed apart by two engine systems around it, so "streaming" is the frame
// without physics, plus the bench builder's placements. The first 1,000 m
// warm the pool and the piles; the 2,000 m after them are measured. Goals: no instancing after
// warm-up, 0 heap allocations per frame, under 0.1 ms per frame of streaming.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "bench/physics_clock.h"
#include "bench/road_builder.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/system.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/run/LibContorl.h"
#include "game/run/LibsManager.h"
#include "game/ui/UIManager.h"

namespace {

using bench::Clock;
using bench::g_physics;
using bench::AfterPhysics;
using bench::BeforePhysics;

constexpr float kRunSpeed = 22;
constexpr float kFrame = 1.0f / 60;
constexpr float kWarmUp = 1000;               // then 2,000 m measured
constexpr float kDistance = kWarmUp + 2000;

int Objects() {
  std::vector<engine::GameObject*> all;
  engine::AllObjects(all);
  return static_cast<int>(all.size());
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_RunRoad2000m(benchmark::State& state) {
  engine::log::SetStderr(false);
  for (auto _ : state) {
    bench::GameScene scene("run-road");
    if (!scene.ok()) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    engine::GetSystem<BeforePhysics>();
    engine::GetSystem<AfterPhysics>();
    engine::Physics::SetGravity({0, -60, 0});  // the run's gravity
    if (engine::GameObject* rig = engine::Find("PLayerNow(Clone)")) rig->SetActive(false);  // the scripted player stands in
    engine::GameObject* player = engine::CreateGameObject("PLayerNow(Clone)");
    player->tag = "PlayerReal";
    bench::RoadBuilder b;
    b.Begin(kDistance + 400);  // the road under the whole run, as the builders lay it piece by piece

    std::vector<double> streamingMs, frameMs;
    streamingMs.reserve(8192);
    frameMs.reserve(8192);
    double physicsMs = 0, builderMs = 0;
    long allocs = 0, bulletAllocs = 0, allocatingFrames = 0;
    int frames = 0, objectsAtWarm = 0;
    float z = 0;
    while (z < kDistance) {
      const bool measuring = z >= kWarmUp;
      if (measuring && frames == 0) objectsAtWarm = Objects();
      z += kRunSpeed * kFrame;
      player->transform()->SetPosition({0, 1, z});
      const double physicsBefore = g_physics.seconds;
      const long heap = bench::g_allocs.load(std::memory_order_relaxed);
      const auto bullet = engine::Physics::stats().backendAllocations;
      const auto t0 = Clock::now();
      scene.world().Step();
      const auto t1 = Clock::now();
      b.Stream();
      const auto t2 = Clock::now();
      if (!measuring) continue;
      const long frameAllocs = bench::g_allocs.load(std::memory_order_relaxed) - heap;
      allocs += frameAllocs;
      allocatingFrames += frameAllocs > 0 ? 1 : 0;
      bulletAllocs += static_cast<long>(engine::Physics::stats().backendAllocations - bullet);
      const double physics = (g_physics.seconds - physicsBefore) * 1000;
      physicsMs += physics;
      builderMs += Ms(t2 - t1);
      frameMs.push_back(Ms(t1 - t0));
      streamingMs.push_back(Ms(t1 - t0) - physics + Ms(t2 - t1));
      ++frames;
    }
    const int instanced = Objects() - objectsAtWarm;
    state.counters["piles"] = engine::Find("PigParent")->transform()->childCount();
    int copies = 0;
    for (auto& [k, list] : b.pool->m_dic) copies += static_cast<int>(list.size());
    state.counters["segment_copies"] = copies;
    std::sort(streamingMs.begin(), streamingMs.end());
    double sum = 0;
    for (double v : streamingMs) sum += v;
    const auto n = static_cast<double>(frames);
    state.counters["frames"] = n;
    state.counters["segments_placed"] = static_cast<double>(b.placed.size());
    state.counters["streaming_mean_ms"] = sum / n;
    state.counters["streaming_p99_ms"] = streamingMs[streamingMs.size() * 99 / 100];
    state.counters["streaming_max_ms"] = streamingMs.back();
    state.counters["builder_mean_ms"] = builderMs / n;
    state.counters["physics_mean_ms"] = physicsMs / n;
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["frames_allocating"] = static_cast<double>(allocatingFrames);
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bulletAllocs) / n;
    state.counters["objects_instanced"] = instanced;
    state.counters["bodies"] = engine::Physics::stats().bodies;
  }
}
BENCHMARK(BM_RunRoad2000m)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
