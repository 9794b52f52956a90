// The main view on the real game scene (bench/game_scene.h): a returning
// player at level 5 (the new-user guide done) whose five main-view spins
// were all made in the last hour, so the wheel button is locked and its
// countdown is rewritten every 25 frames; on the menu's canvas a paged
// scroll view of 60 items (10 pages with their dots) glides from one end to
// the other and back.
// - A frame of the game scene with both running. Goal: under 0.2 ms, zero
//   heap allocations in the frame ("allocs/frame").
// - The refresh of every main-view button (the feature gates and the wheel's
//   recount), measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/game_scene.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/ScrollPage.h"

namespace {

constexpr int kItems = 60;
constexpr int kGlideFrames = 90;  // frames before the list is sent to its other end

void LockedWheelAtLevelFive() {
  engine::Prefs::SetInt("UserGuideDone", 1);
  engine::Prefs::SetInt("UserGuideStep", 11);
  engine::Prefs::SetInt("LevelNum_Key", 5);
  const auto now = engine::DeviceClock::Now();
  for (int i = 0; i < 5; ++i) {
    const std::string key = i == 0 ? "LastOpenMainViewDialTime" : "LastOpenMainViewDialTime" + std::to_string(i);
    engine::Prefs::SetString(key, engine::DeviceClock::Format(now - std::chrono::minutes(50 - 10 * i)));
  }
  engine::Prefs::SetInt("mainViewOpenDialRotateAmount", 5);
}

engine::GameObject* Child(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                          engine::Vector2 size) {
  engine::GameObject* go = engine::CreateGameObject(name);
  go->transform()->SetParent(parent, false);
  auto* r = go->AddComponent<engine::RectTransform>();
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return go;
}

// The paged list under the menu's canvas: 60 items, six a page.
game::ScrollPage* PagedList() {
  engine::Transform* menu = engine::Find("Canvas/UIMenu")->transform();
  engine::GameObject* view = Child(menu, "BenchList", {0, -300}, {900, 300});
  view->AddComponent<engine::Image>();
  engine::GameObject* content = Child(view->transform(), "Content", {0, 0}, {900 * kItems / 6.0f, 300});
  auto* rect = view->AddComponent<engine::ScrollRect>();
  rect->content = content->GetComponent<engine::RectTransform>();
  rect->viewport = view->GetComponent<engine::RectTransform>();
  rect->vertical = false;
  rect->inertia = false;
  for (int i = 0; i < kItems; ++i) {
    engine::GameObject* item = Child(content->transform(), "Item", {-4450.0f + 150 * i, 0}, {130, 130});
    item->AddComponent<engine::Image>();
  }
  engine::GameObject* dots = Child(view->transform(), "Dots", {0, -180}, {600, 40});
  engine::GameObject* dot = Child(menu, "Dot", {0, 0}, {20, 20});
  dot->AddComponent<engine::Image>();
  dot->SetActive(false);
  engine::GameObject* marker = Child(menu, "Marker", {0, 0}, {26, 26});
  marker->AddComponent<engine::Image>();
  marker->SetActive(false);
  auto* pager = view->AddComponent<game::ScrollPage>();
  pager->indicatorObj = dots->transform();
  pager->indiPlat = dot;
  pager->indicator = marker;
  return pager;
}

void BM_MainViewFrame(benchmark::State& state) {
  bench::GameScene scene("main-view-frame", LockedWheelAtLevelFive);
  game::OpenNewUserContent* gates = game::OpenNewUserContent::Instance.get();
  if (!scene.ok() || !gates || gates->DialButton->IsInteractable()) {
    state.SkipWithError("the game scene did not open with the wheel locked");
    return;
  }
  game::ScrollPage* pager = PagedList();
  for (int i = 0; i < 300; ++i) scene.world().Step();  // the scene's start-up work done, every buffer warmed
  if (pager->pages.size() != kItems / 6 || gates->DialTimeText->text.empty()) {
    state.SkipWithError("no paged list or no countdown");
    return;
  }
  long allocations = 0;
  int frame = 0, end = 0;
  for (auto _ : state) {
    if (frame++ % kGlideFrames == 0) pager->GotoPage(end = (end == 0 ? kItems / 6 - 1 : 0));
    allocations += bench::AllocationsOf([&scene] { scene.world().Step(); });
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainViewFrame)->Unit(benchmark::kMicrosecond);

void BM_MainViewRefresh(benchmark::State& state) {
  bench::GameScene scene("main-view-refresh", LockedWheelAtLevelFive);
  game::OpenNewUserContent* gates = game::OpenNewUserContent::Instance.get();
  if (!scene.ok() || !gates) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  for (auto _ : state) gates->CheckUnlockContent();
}
BENCHMARK(BM_MainViewRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
