// The main menu on the real game scene (bench/game_scene.h), a returning
// player's store: the gift taken, the new-user guide done, no time away.
// - The game scene's load to the menu's first frame: the load itself and the
//   first frame, in which every component's Start runs (the menu's creation
//   steps among them). Measured.
// - The menu's own creation steps (menu state, music, greeting chain up to
//   the trial offer, start button, gift check, A/B label, logo, scores).
//   Goal: under 2 ms.
// - A steady frame with the menu open (after the scene's first seconds).
//   Goal: under 0.2 ms, zero allocations in the frame ("allocs/frame").
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/ui/UIMenu.h"

namespace {

void ReturningPlayer() {
  engine::Prefs::SetInt("FirstGameGift", 1);
  engine::Prefs::SetInt("UserGuideDone", 1);
  engine::Prefs::SetInt("UserGuideStep", 11);
}

game::UIMenu* Menu() {
  game::UtilsCtrl* utils = game::UtilsCtrl::Instance;
  return utils && utils->uiMenuObj ? utils->uiMenuObj->GetComponent<game::UIMenu>() : nullptr;
}

void BM_GameSceneLoadToTheMenusFirstFrame(benchmark::State& state) {
  bench::GameScene scene("menu-load", ReturningPlayer);
  if (!scene.ok()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  for (auto _ : state) {
    if (!scene.world().LoadSceneNow(2)) {
      state.SkipWithError("the game scene did not load again");
      return;
    }
    scene.world().Step();  // the menu's first frame
  }
  if (!Menu()) state.SkipWithError("no menu");
}
BENCHMARK(BM_GameSceneLoadToTheMenusFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MenuCreationSteps(benchmark::State& state) {
  bench::GameScene scene("menu-steps", ReturningPlayer);
  game::UIMenu* menu = Menu();
  if (!scene.ok() || !menu) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  for (auto _ : state) menu->Start();
}
BENCHMARK(BM_MenuCreationSteps)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
  bench::GameScene scene("menu-frame", ReturningPlayer);
  if (!scene.ok() || !Menu()) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  for (int i = 0; i < 300; ++i) scene.world().Step();  // the scene's start-up work done, every buffer warmed
  long allocations = 0;
  for (auto _ : state) allocations += bench::AllocationsOf([&scene] { scene.world().Step(); });
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
