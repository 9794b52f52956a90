#pragma once
// Helpers of the core tests: a quiet world, a temporary data folder and a
// world started on it (its store lives in that folder's prefs.db).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "tests/support/temp_folder.h"

namespace core_test {

engine::WorldOptions QuietWorld();

class TempDir : public testsupport::TempFolder {
 public:
  TempDir() : TempFolder("core-data") {}
};

// A world whose platform runs on `dir` (so its store reads and saves prefs.db there).
struct StartedWorld {
  explicit StartedWorld(const std::string& dir, engine::Settings settings = {});
  engine::World world;
};

// Opens `dir`'s prefs.db as a second store, as the next launch would see it.
std::unique_ptr<engine::PrefsStore> OpenSaved(const std::string& dir);

}  // namespace core_test
