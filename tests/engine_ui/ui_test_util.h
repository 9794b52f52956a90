#pragma once
// Small builders for UI tests: a canvas on the 1080 x 1920 headless screen,
// widgets placed by centre and size, and a finger that taps and drags.
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/objects.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace uitest {

inline std::string FixtureAssets() { return std::string(RUNNER_TESTS_DIR) + "/engine_ui/fixtures/assets"; }

inline engine::WorldOptions Options() {
  engine::WorldOptions o;
  o.assetsDir = FixtureAssets();
  o.logToStderr = false;
  return o;
}

inline engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
  engine::GameObject* go = engine::CreateGameObject(name);
  auto* c = go->AddComponent<engine::Canvas>();
  c->sortingOrder = order;
  return c;
}

// An object with a RectTransform under `parent`, its pivot at `centre`
// (anchored to the parent's centre) and the given size.
inline engine::GameObject* MakeRect(engine::Component* parent, const std::string& name, engine::Vector2 centre,
                                    engine::Vector2 size) {
  engine::GameObject* go = engine::CreateGameObject(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(centre);
  return go;
}

template <class W = engine::Image>
W* MakeWidget(engine::Component* parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
  return MakeRect(parent, name, centre, size)->AddComponent<W>();
}

// A finger on the headless screen; each event gets one frame.
struct Finger {
  engine::World& w;
  engine::Vector2 at{0, 0};
  void Down(engine::Vector2 p) {
    at = p;
    engine::Input::Feed({engine::PointerEventKind::Down, 0, p});
    w.Step();
  }
  void Move(engine::Vector2 p) {
    at = p;
    engine::Input::Feed({engine::PointerEventKind::Move, 0, p});
    w.Step();
  }
  void Up() {
    engine::Input::Feed({engine::PointerEventKind::Up, 0, at});
    w.Step();
  }
  void Tap(engine::Vector2 p) {
    Down(p);
    Up();
  }
  // Down, `steps` moves evenly to `to`, up.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 6) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up();
  }
  bool TapObject(const engine::GameObject* go) {
    engine::Vector2 c;
    if (!engine::UI::ScreenCenter(go, c)) return false;
    Tap(c);
    return true;
  }
};

}  // namespace uitest
