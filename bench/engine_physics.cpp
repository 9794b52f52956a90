// Physics benchmarks: one fixed step of a road with many blocks (standing
// still, or its segments moved by MovePosition), a player swept through many
// kinematic triggers, and heap allocations per steady step.
//
// Each World::Step runs exactly one fixed step here (frame time = fixed step).
// Allocations count both the C++ heap (operator new) and Bullet's own
// allocator; p99 is over the measured steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

using namespace engine;
using bench::g_allocs;

struct Quiet {
  Quiet() { log::SetStderr(false); }
};
Quiet quiet;

constexpr float kStep = 0.02f;

WorldOptions OneFixedStepPerFrame() {
  WorldOptions o;
  o.frameTime = kStep;
  o.logToStderr = false;
  return o;
}

GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size) {
  GameObject* go = CreateGameObject(name);
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

// Counts what a player hears, as the game's handlers would look at it.
struct TriggerCounter : Behaviour {
  int entered = 0, exited = 0;
  void OnTriggerEnter(Collider*) override { ++entered; }
  void OnTriggerExit(Collider*) override { ++exited; }
};

long BackendAllocs() { return static_cast<long>(Physics::stats().backendAllocations); }

// Times every step of the loop; reports mean, p99 and allocations per step.
template <class Before>
void MeasureSteps(benchmark::State& state, World& w, const Before& before) {
  for (int i = 0; i < 200; ++i) {  // warm-up in the measured regime: every pool and array at its size
    before();
    w.Step();
  }
  std::vector<double> ms;
  ms.reserve(1 << 20);
  long heapAllocs = 0, backendAllocs = 0;
  for (auto _ : state) {
    before();
    long heap = g_allocs.load(std::memory_order_relaxed), backend = BackendAllocs();
    auto t0 = std::chrono::steady_clock::now();
    w.Step();
    auto t1 = std::chrono::steady_clock::now();
    heapAllocs += g_allocs.load(std::memory_order_relaxed) - heap;
    backendAllocs += BackendAllocs() - backend;
    if (ms.size() < ms.capacity()) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  if (ms.empty()) return;
  double sum = 0;
  for (double v : ms) sum += v;
  std::sort(ms.begin(), ms.end());
  state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  auto steps = static_cast<double>(ms.size());
  state.counters["allocs_per_step"] = static_cast<double>(heapAllocs + backendAllocs) / steps;
  state.counters["bullet_allocs_per_step"] = static_cast<double>(backendAllocs) / steps;
}

// 40 kinematic road segments end to end, 200 dynamic blocks on them in
// stacks of two (block on block, block on road), settled.
struct Road {
  std::vector<Rigidbody*> segments;
  std::vector<Rigidbody*> blocks;
};
Road BuildRoad(World& w) {
  Road road;
  for (int i = 0; i < 40; ++i) {
    GameObject* seg = Box("Road", {0, 0, 5.0f * static_cast<float>(i)}, {10, 1, 5});
    road.segments.push_back(seg->AddComponent<Rigidbody>());
    road.segments.back()->SetIsKinematic(true);
  }
  for (int i = 0; i < 100; ++i) {
    float x = -4 + 2.0f * static_cast<float>(i % 5);
    float z = 2.0f * static_cast<float>(i / 5);
    for (int level = 0; level < 2; ++level) {
      GameObject* b = Box("Block", {x, 1.0f + 1.02f * static_cast<float>(level), z}, {1, 1, 1});
      road.blocks.push_back(b->AddComponent<Rigidbody>());
    }
  }
  for (int i = 0; i < 150; ++i) w.Step();  // settle and warm every pool
  return road;
}

void ContactCounters(benchmark::State& state) {
  state.counters["manifolds"] = Physics::stats().manifolds;
  state.counters["touching_pairs"] = Physics::stats().touchingPairs;
}

// The road standing still. range(0) = 1 keeps every block awake (the worst
// case: the solver works on every contact); 0 lets the settled blocks sleep,
// as they do in a run.
void BM_Step200BoxesOn40RoadSegments(benchmark::State& state) {
  World w(OneFixedStepPerFrame());
  Road road = BuildRoad(w);
  const bool awake = state.range(0) != 0;
  MeasureSteps(state, w, [&] {
    if (awake)
      for (Rigidbody* rb : road.blocks) rb->WakeUp();
  });
  ContactCounters(state);
}
BENCHMARK(BM_Step200BoxesOn40RoadSegments)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same road with every segment lifted by MovePosition every step (a bob of
// 5 cm at 1 Hz, each segment a little behind the one before): the blocks ride
// along, so none of them sleeps.
void BM_Step200BoxesOn40MovingRoadSegments(benchmark::State& state) {
  World w(OneFixedStepPerFrame());
  Road road = BuildRoad(w);
  std::vector<Vector3> rest;
  for (Rigidbody* seg : road.segments) rest.push_back(seg->position());
  int step = 0;
  MeasureSteps(state, w, [&] {
    float t = kStep * static_cast<float>(++step);
    for (size_t i = 0; i < road.segments.size(); ++i) {
      float lift = 0.05f * std::sin(6.2831853f * t + 0.2f * static_cast<float>(i));
      road.segments[i]->MovePosition(rest[i] + Vector3(0, lift, 0));
    }
  });
  ContactCounters(state);
  int asleep = 0;
  for (Rigidbody* rb : road.blocks) asleep += rb->IsSleeping() ? 1 : 0;
  state.counters["blocks_asleep"] = asleep;
}
BENCHMARK(BM_Step200BoxesOn40MovingRoadSegments)->Unit(benchmark::kMillisecond);

// 500 kinematic trigger bodies in 5 lanes and a player going through them
// at 30 units a second with a counting behaviour, put back to the start when
// it leaves the far end. range(0) = 0: a dynamic player body driven by its
// velocity; 1: a kinematic player moved by hand every step.
void BM_Step500KinematicTriggersSweptByPlayer(benchmark::State& state) {
  World w(OneFixedStepPerFrame());
  Physics::SetGravity({0, 0, 0});
  for (int i = 0; i < 500; ++i) {
    GameObject* t = Box("Ring", {-4 + 2.0f * static_cast<float>(i % 5), 1, 3.0f * static_cast<float>(i / 5)}, {1.5f, 2, 0.5f});
    t->GetComponent<BoxCollider>()->SetIsTrigger(true);
    t->AddComponent<Rigidbody>()->SetIsKinematic(true);
  }
  const bool byHand = state.range(0) != 0;
  GameObject* player = Box("Player", {0, 1, -2}, {1, 1, 1});
  auto* body = player->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetIsKinematic(byHand);
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* counter = player->AddComponent<TriggerCounter>();
  const float end = 3.0f * 100;
  auto keepGoing = [&] {
    Transform* t = player->transform();
    if (t->position().z > end) t->SetPosition({0, 1, -2});
    if (byHand) t->Translate({0, 0, 30 * kStep}, false);
    else body->SetVelocity({0, 0, 30});
  };
  for (int i = 0; i < 1000; ++i) {  // laps enough for every pair and pool to have been met
    keepGoing();
    w.Step();
  }
  MeasureSteps(state, w, keepGoing);
  state.counters["entered"] = counter->entered;
  benchmark::DoNotOptimize(counter->exited);
}
BENCHMARK(BM_Step500KinematicTriggersSweptByPlayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
