#pragma once
// Helpers of the services tests: a fresh game world on a temporary data
// folder with a device clock, and the real templates of the audio component
// and the template pool.
#include <memory>
#include <string>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "tests/support/test_game.h"

namespace services_test {

inline std::unique_ptr<testsupport::TestGame> Game(const std::string& now = "2026-12-25 10:00:00") {
  testsupport::TestGameOptions o;
  o.now = now;
  o.loadFirstScene = false;
  return std::make_unique<testsupport::TestGame>(o);
}

// A copy of a real template at the root of the scene (Awake has run).
inline engine::GameObject* Spawn(const std::string& path) {
  engine::GameObject* tpl = engine::Resources::Load(path);
  return tpl ? engine::Instantiate(tpl) : nullptr;
}

inline game::DataCtrl& Data() { return game::DataCtrl::Instance(); }

}  // namespace services_test
