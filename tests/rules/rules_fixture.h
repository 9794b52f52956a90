#pragma once
// Helpers of the rules tests: a fresh world started on a temporary data folder
// with a given device clock, the bridge object in it and analytics on, and
// small fixture tables filled straight into the data store.
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/world.h"
#include "tests/support/test_game.h"
#include "game/core/tables/CharacterList.h"
#include "game/core/store/DataCtrl.h"

namespace rules_test {

using TempDir = testsupport::TempFolder;

// One launch of the game on `dir`: its store reads and saves dir/prefs.db.
struct Launch {
  explicit Launch(const std::string& dir, const std::string& now = "2026-12-25 10:00:00");
  ~Launch();
  game::DataCtrl& dc() { return game::DataCtrl::Instance(); }
  // The analytics events sent so far: name and payload text.
  struct Event {
    std::string name, params;
  };
  std::vector<Event> Events() const;

  engine::World world;
};

// A character row with the fields the rules read.
game::CharacterList Character(int id, int secondId, int unlockedType, int parm, const std::string& nameCn = "");

// Opens `dir`'s prefs.db as a second store, as the next launch would see it.
std::unique_ptr<engine::PrefsStore> Saved(const std::string& dir);

}  // namespace rules_test
