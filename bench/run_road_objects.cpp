// The road objects at work: the real game scene with its tables, a row of
// 200 blocks on the road (every other row of them with hit points, all with
// their block behaviour), two hammers swinging and two sliding barriers
// sliding beside it, and a player shooting the row off the road: test
// projectiles (dynamic balls tagged "Bullet", from a pool of the bench's own,
// as the template pool keeps shots) every third frame, angled left and
// right. The pushed blocks tumble off the road into the drop zone, which
// counts them, scores them and charges the skill bar. The menu overlay is
// hidden, as during a run.
//
// Each frame is timed whole (physics with its contacts, the road objects'
// fixed steps and updates, the scene's other behaviours), in wall time and in
// the thread's CPU time; the physics step is timed apart by two engine
// systems around it. Ten seconds of warm-up (a
// first, larger row shot off the same way, then cleared), then 12 seconds of
// the measured row. Goals: under 1 ms mean and 2.5 ms p99 per frame, 0 heap
// allocations per frame. BENCH_TRACE=1 lists the measured frames that
// allocate (the game's and engine's heap, and Bullet's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <time.h>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "bench/physics_clock.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/system.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/player/CarMove.h"
#include "game/run/BarrierMove.h"
#include "game/run/GameManager.h"
#include "game/run/LibsManager.h"
#include "game/ui/UIManager.h"

// Raised while frames are measured: a debugger's breakpoint on operator new
// can stop only there (break 'operator new(unsigned long)' if bench_measuring).
extern "C" {
volatile int bench_measuring = 0;
}

namespace {

using bench::Clock;
using bench::g_physics;
using bench::AfterPhysics;
using bench::BeforePhysics;

constexpr int kWarmFrames = 10 * 60;  // a first row cleared; the template pool's pre-warm (2 s) done
constexpr int kMeasuredFrames = 12 * 60;
constexpr int kBlocks = 200;
// The warm-up row is larger than the measured one, so that the engine's
// lists of free bodies (which only grow) have room for what the measured row
// frees as well.
constexpr int kWarmBlocks = 315;
constexpr float kWarmRowZ = 40;
constexpr float kMeasuredRowZ = 260;
constexpr float kShotAhead = 10;  // shots start this far before their row
constexpr int kShots = 48;
constexpr float kShotSpeed = 90;
constexpr float kShotMass = 30;  // heavy shots, so that a row is cleared within the bench

// This thread's CPU time in milliseconds: what a frame costs apart from the
// time the machine gives to others (a busy machine stretches wall time).
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

engine::GameObject* Segment(game::LibsManager* pool, int id, float z) {
  const std::string key = game::LibsManager::Key(id);
  engine::GameObject* lib = pool->GetGameObjectInDic(key);
  if (!lib) lib = pool->GetGameObjectInDic(key);
  lib->transform()->SetPosition({0, 0, z});
  return lib;
}

// Two hammer segments and two sliding-barrier segments beside a row, from z;
// the barriers slide from the start.
void Hazards(game::LibsManager* pool, float z, std::initializer_list<int> ids) {
  for (int id : ids) {
    if (auto* barrier = Segment(pool, id, z)->GetComponentInChildren<game::BarrierMove>()) barrier->StartGearDic = 1000;
    z += 30;
  }
}

// A row of `blocks` blocks from z: 7 across, 1.5 apart, every other row with hit points.
engine::GameObject* MakeRow(float z, int blocks) {
  engine::GameObject* row = engine::CreateGameObject("Row");
  engine::GameObject* enemy = engine::Resources::Load("Prefabs/Run/Blocks/Enemy");
  engine::GameObject* hp = engine::Resources::Load("Prefabs/Run/Blocks/CubeBarrier");
  for (int k = 0; k < blocks; ++k) {
    const int r = k / 7, c = k % 7;
    engine::GameObject* b = engine::Instantiate((r % 2) ? hp : enemy, row->transform());
    b->transform()->SetPosition({-4.5f + 1.5f * static_cast<float>(c), 0.7f, z + 1.5f * static_cast<float>(r)});
  }
  return row;
}

// The bench's shots: balls switched off when spent, switched on to fire.
struct Gun {
  std::vector<engine::GameObject*> shots;
  std::vector<engine::Rigidbody*> bodies;
  std::vector<int> age;
  size_t next = 0;
  int fired = 0;

  void Make() {
    for (int i = 0; i < kShots; ++i) {
      engine::GameObject* go = engine::CreateGameObject("Shot");
      go->tag = "Bullet";
      go->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
      go->AddComponent<engine::SphereCollider>();
      auto* body = go->AddComponent<engine::Rigidbody>();
      body->SetMass(kShotMass);
      body->SetUseGravity(false);
      go->SetActive(false);
      shots.push_back(go);
      bodies.push_back(body);
      age.push_back(0);
    }
  }
  void Frame(int frame, float rowZ) {
    for (size_t i = 0; i < shots.size(); ++i)
      if (shots[i]->activeSelf() && ++age[i] > 90) shots[i]->SetActive(false);
    if (frame % 3 != 0) return;
    engine::GameObject* go = shots[next];
    engine::Rigidbody* body = bodies[next];
    age[next] = 0;
    next = (next + 1) % shots.size();
    if (go->activeSelf()) go->SetActive(false);
    const float x = engine::Random::Range(-4.5f, 4.5f);
    go->transform()->SetPosition({x, 0.8f, rowZ - kShotAhead});
    go->SetActive(true);
    body->SetVelocity({(fired % 2 == 0 ? 1.0f : -1.0f) * 15, 0, kShotSpeed});
    body->SetAngularVelocity({0, 0, 0});
    ++fired;
  }
};

void BM_RoadObjects200Blocks(benchmark::State& state) {
  for (auto _ : state) {
    bench::GameScene scene("run_road_objects");
    if (!scene.ok()) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    engine::World& world = scene.world();
    engine::GetSystem<BeforePhysics>();
    engine::GetSystem<AfterPhysics>();
    engine::Physics::SetGravity({0, -60, 0});  // the run's gravity
    if (engine::GameObject* menu = engine::Find("Canvas/UIMenu")) menu->SetActive(false);
    game::UIManager* ui = game::UIManager::_instance;
    ui->LevelNum = 1;

    engine::GameObject* player = engine::CreateGameObject("PLayerNow(Clone)");
    player->tag = "PlayerReal";
    player->transform()->SetPosition({0, 0, kWarmRowZ - kShotAhead});
    player->AddComponent<game::CarMove>();
    game::GameManager::_instance->PLayerModle = player;  // the skill bar is the selected model's

    engine::GameObject* road = engine::Instantiate(engine::Resources::Load(ui->Bumo_road));
    road->transform()->SetPosition({0, 0, -20});
    road->transform()->SetLocalScale({1, 1, (kMeasuredRowZ + 300) / 10});
    // The warm-up clears a first row (the engine's lists of free bodies and
    // Bullet's pools grow to what clearing rows needs); the second row is
    // measured, with the hammers and barriers working beside it.
    engine::GameObject* warmRow = MakeRow(kWarmRowZ, kWarmBlocks);
    engine::GameObject* row = MakeRow(kMeasuredRowZ, kBlocks);
    game::LibsManager* pool = game::LibsManager::_instance;
    Hazards(pool, kMeasuredRowZ + 50, {5, 12, 138, 47});
    Gun gun;
    gun.Make();

    std::vector<double> frameMs, cpuMs;
    frameMs.reserve(kMeasuredFrames);
    cpuMs.reserve(kMeasuredFrames);
    double physicsMs = 0;
    long allocs = 0, bulletAllocs = 0, allocatingFrames = 0;
    for (int f = 0; f < kWarmFrames + kMeasuredFrames; ++f) {
      const bool measuring = f >= kWarmFrames;
      if (f == kWarmFrames)  // what is left of the first row is taken off the road
        for (engine::Transform* b : warmRow->transform()->children()) b->gameObject()->SetActive(false);
      gun.Frame(f, measuring ? kMeasuredRowZ : kWarmRowZ);
      bench_measuring = measuring;
      const double physicsBefore = g_physics.seconds;
      const long heap = bench::g_allocs.load(std::memory_order_relaxed);
      const auto bullet = engine::Physics::stats().backendAllocations;
      const double c0 = CpuMs();
      const auto t0 = Clock::now();
      world.Step();
      const auto t1 = Clock::now();
      const double c1 = CpuMs();
      if (!measuring) continue;
      const long frameAllocs = bench::g_allocs.load(std::memory_order_relaxed) - heap;
      const long frameBullet = static_cast<long>(engine::Physics::stats().backendAllocations - bullet);
      if (getenv("BENCH_TRACE") && (frameAllocs || frameBullet))
        fprintf(stderr, "frame %d: %ld allocations, %ld bullet, %d pairs\n", f, frameAllocs, frameBullet, engine::Physics::stats().touchingPairs);
      allocs += frameAllocs;
      allocatingFrames += frameAllocs > 0 ? 1 : 0;
      bulletAllocs += static_cast<long>(engine::Physics::stats().backendAllocations - bullet);
      physicsMs += (g_physics.seconds - physicsBefore) * 1000;
      frameMs.push_back(Ms(t1 - t0));
      cpuMs.push_back(c1 - c0);
    }
    int standing = 0;
    for (engine::Transform* b : row->transform()->children()) standing += b->gameObject()->activeSelf();
    std::sort(frameMs.begin(), frameMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    double sum = 0, cpuSum = 0;
    for (double v : frameMs) sum += v;
    for (double v : cpuMs) cpuSum += v;
    const auto n = static_cast<double>(frameMs.size());
    state.counters["frames"] = n;
    state.counters["frame_mean_ms"] = sum / n;
    state.counters["frame_p99_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["frame_max_ms"] = frameMs.back();
    state.counters["frame_cpu_mean_ms"] = cpuSum / n;
    state.counters["frame_cpu_p99_ms"] = cpuMs[cpuMs.size() * 99 / 100];
    state.counters["physics_mean_ms"] = physicsMs / n;
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["frames_allocating"] = static_cast<double>(allocatingFrames);
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bulletAllocs) / n;
    state.counters["shots"] = gun.fired;
    state.counters["blocks_counted"] = ui->DropEnemyCount + ui->UseSkillDropEnemyCount;
    state.counters["blocks_left"] = standing;
    state.counters["bodies"] = engine::Physics::stats().bodies;
  }
}
BENCHMARK(BM_RoadObjects200Blocks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
