#pragma once
// Small builders for UI tests: a canvas on the 1080 x 1920 headless screen and
// widgets placed by centre and size. The finger that taps and drags is
// testsupport::Finger (tests/support/finger.h), shared with the game's tests.
#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/started_world.h"

namespace uitest {

inline std::string FixtureAssets() { return std::string(RUNNER_TESTS_DIR) + "/engine_ui/fixtures/assets"; }

inline engine::WorldOptions Options() { return testsupport::QuietWorld(FixtureAssets()); }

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

}  // namespace uitest
