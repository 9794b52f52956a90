#pragma once
// Helpers of the rules tests: one launch of the game on a data folder (the
// shared StartedWorld) with a given device clock, the bridge object in it and
// analytics on, and character rows filled straight into the data store.
#include <string>
#include <vector>

#include "game/core/store/DataCtrl.h"
#include "game/core/tables/CharacterList.h"
#include "tests/support/started_world.h"

namespace rules_test {

// One launch of the game on `dir`: its store reads and saves dir/prefs.db
// (testsupport::OpenSaved reads it as the next launch would).
struct Launch : testsupport::StartedWorld {
  explicit Launch(const std::string& dir, const std::string& now = "2026-12-25 10:00:00");
  ~Launch();
  game::DataCtrl& dc() { return game::DataCtrl::Instance(); }
  // The analytics events sent so far: name and payload text.
  struct Event {
    std::string name, params;
  };
  std::vector<Event> Events() const;
};

// A character row with the fields the rules read.
game::CharacterList Character(int id, int secondId, int unlockedType, int parm, const std::string& nameCn = "");

}  // namespace rules_test
