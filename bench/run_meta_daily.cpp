// The daily panel, the chest pop-up and the dots on the real game scene (store
// on a data folder, the start-up tables loaded, the menu on show).
// - Opening the daily panel on each tab (the sign-in board's layout, the task
//   rows, the achievement rows: made on the first opening, redrawn on the
//   later ones). Goal: under 2 ms.
// - Opening the chest pop-up on a score that drops one (the draw, the
//   pop-up, the event). Goal: under 2 ms.
// - A refresh of the dots (the daily panel's four, then the shop's and the
//   weapon list's). Goal: under 0.2 ms, zero allocations ("allocs").
// - A frame with the panel open on each tab. Goal: under 0.2 ms, zero
//   allocations in the frame ("allocs/frame").
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/UIChest.h"
#include "game/meta/UIDailyAchTaskControl.h"

namespace {

// The game scene past the new-user guide, with the day's counters and an
// achievement or two ready (rows of every kind to draw).
class MenuScene {
 public:
  MenuScene()
      : scene_("daily", [] {
          engine::Prefs::SetInt("UserGuideDone", 1);
          engine::Prefs::SetInt("dayRelive", 5);
          engine::Prefs::SetInt("dayShootObs", 10);
          engine::Prefs::SetInt("currentLevel", 6);
          engine::Prefs::SetInt("achievement4", 2);
        }) {
    ok_ = scene_.ok() && game::UtilsCtrl::Instance && game::RedDotTips::Instance && panel() && chest();
    if (!ok_) return;
    bench::HoldMergeClocks();
  }
  bool ok() const { return ok_; }
  engine::World& world() { return scene_.world(); }
  game::UIDailyAchTaskControl* panel() const {
    engine::GameObject* menu = engine::Find("Canvas/UIMenu");
    engine::Transform* t = menu ? menu->transform()->Find("DailyPanel") : nullptr;
    return t ? t->gameObject()->GetComponent<game::UIDailyAchTaskControl>() : nullptr;
  }
  game::UIChest* chest() const {
    engine::GameObject* go = game::UtilsCtrl::Instance->chestObject.get();
    return go ? go->GetComponent<game::UIChest>() : nullptr;
  }

 private:
  bench::GameScene scene_;
  bool ok_ = false;
};

const char* const kTabs[] = {"", "sign-in", "daily tasks", "achievements"};

// Whether the scene opened (else the benchmark is skipped); labels a tab's runs.
bool Opened(const MenuScene& scene, benchmark::State& state, bool tabbed = false) {
  if (!scene.ok()) state.SkipWithError("the game scene did not open");
  else if (tabbed) state.SetLabel(kTabs[state.range(0)]);
  return scene.ok();
}

void BM_OpenPanel(benchmark::State& state) {
  MenuScene scene;
  if (!Opened(scene, state, true)) return;
  const int tab = static_cast<int>(state.range(0));
  game::UIDailyAchTaskControl& panel = *scene.panel();
  for (auto _ : state) {
    panel.onBtnDAT(tab);
    state.PauseTiming();
    panel.BtnClose();
    scene.world().Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPanel)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_OpenChest(benchmark::State& state) {
  MenuScene scene;
  if (!Opened(scene, state)) return;
  game::DataCtrl::Instance().CommonData.superRewardChest3 = {6000, 100};  // every score of the band drops one
  game::UIChest& chest = *scene.chest();
  for (auto _ : state) {
    game::UtilsCtrl::Instance->ShowChest(6000);
    state.PauseTiming();
    if (!chest.chestShown()) state.SkipWithError("no chest dropped");
    chest.OnBtnSkip();
    scene.world().Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenChest)->Unit(benchmark::kMicrosecond);

void BM_RefreshDots(benchmark::State& state) {
  MenuScene scene;
  if (!Opened(scene, state)) return;
  game::RedDotTips& dots = *game::RedDotTips::Instance;
  dots.RefreshDailyTips(true);
  dots.RefreshAllDots();
  long allocations = 0;
  for (auto _ : state)
    allocations += bench::AllocationsOf([&dots] {
      dots.RefreshDailyTips(true);
      dots.RefreshAllDots();
    });
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshDots)->Unit(benchmark::kMicrosecond);

void BM_OpenPanelFrame(benchmark::State& state) {
  MenuScene scene;
  if (!Opened(scene, state, true)) return;
  const int tab = static_cast<int>(state.range(0));
  scene.panel()->onBtnDAT(tab);
  for (int i = 0; i < 300; ++i) scene.world().Step();  // the scene's start-up work done, every buffer warmed
  long allocations = 0;
  for (auto _ : state) allocations += bench::AllocationsOf([&scene] { scene.world().Step(); });
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenPanelFrame)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
