// RapidFire of the model body_mod_16 (a shot every 0.02 s at 350, each living
// 0.4 s) through a dense row of 200 blocks, with a jump-assault landing in the
// row: the real game scene with its tables, a run of character 7 started by
// the run controller's start (the level it builds taken away), the rig held
// in place on a road of its own, invincible, a finger sweeping it from side
// to side. The skill is released through the real bar (charged, then a
// lift) and held released by the bench; half way through the measured
// frames the landing's blast (the landing-blast copy and the push on "cubes")
// goes off in the row.
//
// Each frame is timed whole, in wall time and in the thread's CPU time; the
// physics step is timed apart. Ten seconds of warm-up (the row shot off the
// same way, with a landing in it), then the row whole again further on and
// 10 seconds measured. Goals: under 1 ms mean and 2.5 ms p99 per frame, 0
// heap allocations per frame once the pool is warm, outside the frames that
// instance a banner or a landing blast (counted apart). BENCH_TRACE=1 lists
// the measured frames that allocate.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "bench/physics_clock.h"
#include "engine/gameobject.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/Car.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Blast.h"
#include "game/weapons/PlayerSkill.h"

extern "C" {
volatile int bench_measuring = 0;  // a breakpoint on operator new can test it
}

namespace {

using bench::Clock;
using bench::g_physics;

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 10 * 60;
constexpr int kMeasuredFrames = 10 * 60;
constexpr int kBlocks = 200;
constexpr float kWarmRowZ = 2000;  // beyond what the run's start left on the road: the rig passes it in the warm-up
constexpr float kMeasuredRowZ = 2400;
constexpr float kRigBehind = 30;  // the rig stands this far before its row

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A row of 200 blocks: 7 across, 1.5 apart, every other row with hit points.
engine::GameObject* MakeRow() {
  engine::GameObject* row = engine::CreateGameObject("Row");
  engine::GameObject* enemy = engine::Resources::Load("Prefabs/Run/Blocks/Enemy");
  engine::GameObject* hp = engine::Resources::Load("Prefabs/Run/Blocks/CubeBarrier");
  for (int k = 0; k < kBlocks; ++k) engine::Instantiate(((k / 7) % 2) ? hp : enemy, row->transform());
  return row;
}

// The row whole again from z: every block back in its place, at rest (a block
// with hit points gets them back as it is shown again).
void PlaceRow(engine::GameObject* row, float z) {
  int k = 0;
  for (engine::Transform* b : row->transform()->children()) {
    const int r = k / 7, c = k % 7;
    ++k;
    b->gameObject()->SetActive(false);
    b->SetPosition({-4.5f + 1.5f * static_cast<float>(c), 0.7f, z + 1.5f * static_cast<float>(r)});
    b->SetRotation(engine::IdentityQuat());
    if (auto* body = b->gameObject()->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity({0, 0, 0});
      body->SetAngularVelocity({0, 0, 0});
    }
    b->gameObject()->SetActive(true);
  }
}

int InFlight(const std::string& key) {
  auto& dic = game::BulletManager::_Instance->m_dic;
  auto it = dic.find(key);
  if (it == dic.end()) return 0;
  int n = 0;
  for (const auto& copy : it->second) n += copy && copy->activeSelf() ? 1 : 0;
  return n;
}

void BM_RunSkills200Blocks(benchmark::State& state) {
  engine::log::SetStderr(false);
  for (auto _ : state) {
    bench::GameScene scene("run-skills", [] {
      engine::Prefs::SetInt("levelGuideCount", 5);
      engine::Prefs::SetInt("selectedCharacterId", 7);  // body_mod_16
      engine::Prefs::SetInt("characterStateNew7", 1);
      engine::Prefs::SetInt("LevelNum_Key", 3);
    });
    if (!scene.ok()) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    engine::World& world = scene.world();
    engine::GetSystem<bench::BeforePhysics>();
    engine::GetSystem<bench::AfterPhysics>();
    game::GameManager::_instance->GameStart();
    game::CarMove* player = game::CarMove::_instance;
    game::UIManager* ui = game::UIManager::_instance;
    // Only the bench's road and rows: the level the start built goes.
    player->RecycleLibs();
    if (engine::GameObject* goal = engine::Find("End(Clone)")) engine::Destroy(goal);
    ui->BuiltLevelKind = game::UIManager::LevelKind::None;
    for (int i = 0; i < 3; ++i) world.Step();  // the start's frames: play begins

    engine::GameObject* road = engine::Instantiate(engine::Resources::Load(ui->Bumo_road));
    road->transform()->SetPosition({0, 0, kWarmRowZ - 100});
    road->transform()->SetLocalScale({1, 1, (kMeasuredRowZ - kWarmRowZ + 400) / 10});
    // The same row is shot off twice: in the warm-up and measured (the engine's
    // lists of free bodies grow to what clearing it needs in the first).
    engine::GameObject* row = MakeRow();
    PlaceRow(row, kWarmRowZ);
    engine::Transform* rig = game::Car::_instance->transform();
    rig->SetPosition({0, 0, kWarmRowZ - kRigBehind});

    game::Test* tuning = game::Test::_instance;
    const std::string key = "Green" + std::to_string(
        game::DataCtrl::Instance().AmmoLists[static_cast<size_t>(game::DataCtrl::Instance().SelectedAmmo)].secondId - 1);

    std::vector<double> frameMs, cpuMs;
    frameMs.reserve(kMeasuredFrames);
    cpuMs.reserve(kMeasuredFrames);
    double physicsMs = 0, flying = 0;
    int fewestFlying = 1 << 30;
    long allocs = 0, allocatingFrames = 0;
    game::PlayerSkill* skill = game::GameManager::_instance->playerskill.get();
    if (!skill || game::GameManager::_instance->playerskillMan->name != "body_mod_16") {
      state.SkipWithError("no body_mod_16 skill");
      return;
    }
    skill->CurrentSkill = game::SkillType::RapidFire;
    while (ui->Skill_bar && ui->Skill_bar->fillAmount() < 1) skill->AddEnergy();
    world.Step();
    engine::Input::Feed({engine::PointerEventKind::Down, 0, {540, 700}});
    world.Step();
    engine::Input::Feed({engine::PointerEventKind::Up, 0, {540, 700}});
    world.Step();
    if (!skill->IsFull) {
      state.SkipWithError("the skill was not released");
      return;
    }
    const float rapidInstance = tuning->BulletInstance, rapidSpeed = tuning->BulletSpeed;
    long landingAllocs = 0;
    engine::Input::Feed({engine::PointerEventKind::Down, 0, {540, 700}});
    for (int f = 0; f < kWarmFrames + kMeasuredFrames; ++f) {
      const bool measuring = f >= kWarmFrames;
      if (f == kWarmFrames - 30) {  // the row whole again further on, the rig before it
        PlaceRow(row, kMeasuredRowZ);
        rig->SetPosition({0, 0, kMeasuredRowZ - kRigBehind});
      }
      // Held in place, invincible, RapidFire held on (its end would restore the run's values).
      tuning->PLayerMoveSpeed = 0;
      tuning->BulletInstance = rapidInstance;
      tuning->BulletSpeed = rapidSpeed;
      tuning->BulletDestroyTime = 0.4f;
      skill->isRapidBulletEff = true;
      player->state = game::CarState::Invincible;
      const bool landing = f == kWarmFrames / 2 || f == kWarmFrames + kMeasuredFrames / 2;
      const float x = 540 + 400 * std::sin(static_cast<float>(f) * kFrame * 6.283f * 0.5f);
      engine::Input::Feed({engine::PointerEventKind::Move, 0, {x, 700}});
      bench_measuring = measuring;
      const double physicsBefore = g_physics.seconds;
      const long heap = bench::g_allocs.load(std::memory_order_relaxed);
      const double c0 = CpuMs();
      const auto t0 = Clock::now();
      if (landing) {  // the landing in the row: its blast copy and the landing's push
        const engine::Vector3 at{0, 0, (measuring ? kMeasuredRowZ : kWarmRowZ) + 6};
        engine::Instantiate(game::GameManager::_instance->QiangXiBoom.get(), at, {})->SetActive(true);
        game::Blast(at, 8, engine::LayerMask::GetMask({"cubes"}), 600000, 30, 10);
      }
      world.Step();
      const auto t1 = Clock::now();
      const double c1 = CpuMs();
      if (!measuring) continue;
      const long frameAllocs = bench::g_allocs.load(std::memory_order_relaxed) - heap;
      if (landing) {
        landingAllocs += frameAllocs;
        frameMs.push_back(Ms(t1 - t0));
        cpuMs.push_back(c1 - c0);
        continue;
      }
      if (getenv("BENCH_TRACE") && frameAllocs) fprintf(stderr, "frame %d: %ld allocations\n", f, frameAllocs);
      allocs += frameAllocs;
      allocatingFrames += frameAllocs > 0 ? 1 : 0;
      physicsMs += (g_physics.seconds - physicsBefore) * 1000;
      frameMs.push_back(Ms(t1 - t0));
      cpuMs.push_back(c1 - c0);
      const int live = InFlight(key);
      flying += live;
      fewestFlying = std::min(fewestFlying, live);
    }
    bench_measuring = 0;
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
    state.counters["landing_frame_allocs"] = static_cast<double>(landingAllocs);
    state.counters["shots_in_flight_mean"] = flying / n;
    state.counters["shots_in_flight_min"] = fewestFlying;
    state.counters["pooled_copies"] = static_cast<double>(game::BulletManager::_Instance->m_dic[key].size());
    state.counters["blocks_counted"] = ui->DropEnemyCount + ui->UseSkillDropEnemyCount;
    state.counters["blocks_left"] = standing;
    state.counters["player_alive"] = player->gameObject()->activeInHierarchy();
  }
}
BENCHMARK(BM_RunSkills200Blocks)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
