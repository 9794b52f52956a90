// UI benchmarks: a finger hit-tested over 500 widgets, the UI's part of a
// frame with 300 widgets (layout and pointer routing), and the window's
// whole frame with 300 renderers and 300 widgets. The last one needs a
// display; run it under Xvfb:
//   xvfb-run -a -s "-screen 0 540x960x24" build/bin/bench_engine_ui
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "engine/ui.h"
#include "engine/window.h"
#include "engine/world.h"
#include "engine/src/ui_internal.h"

namespace {

using engine::Vector2;

struct Quiet {
  Quiet() { engine::log::SetStderr(false); }
};
Quiet quiet;

engine::World MakeWorld() {
  engine::WorldOptions o;
  o.logToStderr = false;
  return engine::World(o);
}

engine::GameObject* Rect(engine::Component* parent, const std::string& name, Vector2 at, Vector2 size) {
  engine::GameObject* go = engine::CreateGameObject(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return go;
}

// A screen as the game builds them: a full-screen background, rows of
// buttons with labels, a scroll list of items, and a pop-up on a higher
// canvas covering part of it. Returns how many graphics it made (`graphics`
// of them, give or take one button).
int BuildScreen(int graphics) {
  int made = 0;
  auto* main = engine::CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
  Rect(main, "Background", {0, 0}, {1080, 1920})->AddComponent<engine::Image>();
  ++made;
  // A vertical list: a masked view with items that each have an icon and a text.
  engine::GameObject* view = Rect(main, "List", {0, -500}, {1000, 700});
  view->AddComponent<engine::Image>();
  view->AddComponent<engine::RectMask2D>();
  ++made;
  engine::GameObject* content = Rect(view->GetComponent<engine::RectTransform>(), "Content", {0, 0}, {1000, 3000});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content->GetComponent<engine::RectTransform>();
  scroll->horizontal = false;
  auto* popup = engine::CreateGameObject("Popups")->AddComponent<engine::Canvas>();
  popup->sortingOrder = 10;
  engine::GameObject* panel = Rect(popup, "Panel", {0, 500}, {800, 500});
  panel->AddComponent<engine::Image>();
  panel->AddComponent<engine::CanvasGroup>();
  ++made;
  for (int i = 0; made < graphics; ++i) {
    engine::Component* parent = main;
    Vector2 at{-450.0f + 100.0f * static_cast<float>(i % 10), 900.0f - 60.0f * static_cast<float>((i / 10) % 30)};
    if (i % 3 == 1) {
      parent = content->GetComponent<engine::RectTransform>();
      at = {0, 1400.0f - 50.0f * static_cast<float>(i % 60)};
    } else if (i % 5 == 4) {
      parent = panel->GetComponent<engine::RectTransform>();
      at = {-350.0f + 70.0f * static_cast<float>(i % 11), -200.0f + 40.0f * static_cast<float>(i % 10)};
    }
    engine::GameObject* b = Rect(parent, "Btn" + std::to_string(i), at, {90, 50});
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>();
    auto* label = Rect(b->GetComponent<engine::RectTransform>(), "Label", {0, 0}, {90, 50})->AddComponent<engine::Text>();
    label->text = std::to_string(i * 37);
    made += 2;
  }
  return made;
}

// Points spread over the screen, some on buttons, some on the pop-up, some on nothing but the background.
std::vector<Vector2> Probes() {
  std::vector<Vector2> out;
  for (int i = 0; i < 64; ++i)
    out.push_back({17.0f + static_cast<float>((i * 211) % 1040), 23.0f + static_cast<float>((i * 577) % 1880)});
  return out;
}

void BM_HitTest500Widgets(benchmark::State& state) {
  engine::World w = MakeWorld();
  engine::Input::SetScreenSize({1080, 1920});
  const int n = BuildScreen(500);
  w.Step();
  engine::UISystem& ui = engine::UIs();
  ui.Layout();
  const std::vector<Vector2> probes = Probes();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const engine::UIDrawItem* d = ui.Hit(probes[i++ % probes.size()]);
    hits += d != nullptr;
    benchmark::DoNotOptimize(d);
  }
  state.counters["widgets"] = n;
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(std::max<size_t>(i, 1));
}
BENCHMARK(BM_HitTest500Widgets);

// The worst case: a point every widget is tested against (no raycast target there).
void BM_HitTest500WidgetsMiss(benchmark::State& state) {
  engine::World w = MakeWorld();
  engine::Input::SetScreenSize({1080, 1920});
  BuildScreen(500);
  engine::Find("Canvas/Background")->GetComponent<engine::Image>()->raycastTarget = false;
  w.Step();
  engine::UISystem& ui = engine::UIs();
  ui.Layout();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Hit({1075, 5}));
}
BENCHMARK(BM_HitTest500WidgetsMiss);

// What a script's `tap` or a test's UI::Raycast costs: a fresh layout, then the hit.
void BM_Raycast500WidgetsWithLayout(benchmark::State& state) {
  engine::World w = MakeWorld();
  engine::Input::SetScreenSize({1080, 1920});
  BuildScreen(500);
  w.Step();
  const std::vector<Vector2> probes = Probes();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine::UI::Raycast(probes[i++ % probes.size()]));
}
BENCHMARK(BM_Raycast500WidgetsWithLayout)->Unit(benchmark::kMicrosecond);

// The layout of every canvas with 300 widgets (the UI does it once a frame).
void BM_Layout300Widgets(benchmark::State& state) {
  engine::World w = MakeWorld();
  engine::Input::SetScreenSize({1080, 1920});
  BuildScreen(300);
  w.Step();
  engine::UISystem& ui = engine::UIs();
  for (auto _ : state) ui.Layout();
}
BENCHMARK(BM_Layout300Widgets)->Unit(benchmark::kMicrosecond);

// The UI's update of one frame with 300 widgets: a whole frame of a world
// that holds only the UI (its layout, the routing of a finger that presses,
// drags the list and lifts, the scroll view's update), so an upper bound.
void BM_UIFrame300Widgets(benchmark::State& state) {
  engine::World w = MakeWorld();
  engine::Input::SetScreenSize({1080, 1920});
  const int n = BuildScreen(300);
  w.Step();
  int frame = 0;
  for (auto _ : state) {
    const int phase = frame++ % 40;
    const Vector2 at{540, 500.0f + 10.0f * static_cast<float>(phase)};
    if (phase == 0) engine::Input::Feed({engine::PointerEventKind::Down, 0, at});
    else if (phase == 39) engine::Input::Feed({engine::PointerEventKind::Up, 0, at});
    else engine::Input::Feed({engine::PointerEventKind::Move, 0, at});
    w.Step();
  }
  state.counters["widgets"] = n;
}
BENCHMARK(BM_UIFrame300Widgets)->Unit(benchmark::kMicrosecond);

// The window's frame (step, 3D scene, canvases, swap) with range(0)
// renderers and range(1) widgets (300 and 300, and each alone to split the
// cost), not paced to the display. Skipped without a display.
void BM_WindowFrame(benchmark::State& state) {
  if (!engine::WindowAvailable()) {
    state.SkipWithError("this build has no window");
    return;
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::World w = MakeWorld();
  engine::GameObject* cam = engine::CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 6, -8});
  cam->transform()->SetEulerAngles({25, 0, 0});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  engine::CreateGameObject("Sun")->AddComponent<engine::Light>();
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogEndDistance(120);
  const char* meshes[] = {"box", "sphere", "capsule", "cylinder"};
  std::vector<engine::MaterialPtr> mats;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<engine::Material>("M" + std::to_string(i));
    m->SetColor({0.2f + 0.1f * static_cast<float>(i), 0.5f, 0.9f - 0.1f * static_cast<float>(i), 1});
    mats.push_back(m);
  }
  const int renderers = static_cast<int>(state.range(0));
  for (int i = 0; i < renderers; ++i) {
    engine::GameObject* go = engine::CreateGameObject("R" + std::to_string(i));
    go->transform()->SetPosition({-4.0f + static_cast<float>(i % 9), 0.5f, 2.0f * static_cast<float>(i / 9)});
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = meshes[i % 4];
    r->SetSharedMaterial(mats[static_cast<size_t>(i % 8)]);
  }
  const int n = state.range(1) > 0 ? BuildScreen(static_cast<int>(state.range(1))) : 0;
  std::vector<engine::Text*> counters;
  for (int i = 0; i < 20; ++i)
    if (engine::GameObject* b = engine::Find("Canvas/Btn" + std::to_string(i * 3) + "/Label"))
      counters.push_back(b->GetComponent<engine::Text>());
  engine::WindowOptions o;
  o.vsync = false;
  int64_t frame = 0;
  o.beforeFrame = [&] {
    // A few texts change every frame, as coin and timer labels do.
    for (size_t i = 0; i < counters.size(); ++i) counters[i]->text = std::to_string(frame * 7 + static_cast<int64_t>(i));
    ++frame;
    return state.KeepRunning();
  };
  if (!engine::RunWindow(w, o)) {
    state.SkipWithError("the window did not open");
    return;
  }
  state.counters["widgets"] = n;
  state.counters["renderers"] = renderers;
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"renderers", "widgets"})
    ->Args({300, 300})
    ->Args({300, 0})
    ->Args({0, 300})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
