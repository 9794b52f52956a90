#pragma once
// A World whose platform is started on a data folder, as a launch of the game
// is, with no scene loaded: for tests that build the objects they need. Its
// store reads and saves the folder's prefs.db; the stand-ins write sdk.jsonl,
// leaderboard.jsonl and game.log there. TestGame (test_game.h) is the same on
// the real content, started from scene 0.
//
//   testsupport::TempFolder dir;
//   {
//     testsupport::StartedWorld launch(dir.path(), {}, "2026-12-25 10:00:00");
//     ...                                             // one launch of the game
//   }
//   auto saved = testsupport::OpenSaved(dir.path());  // what the next launch reads
//
// Linked with the engine only.
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

// World options that keep the log off stderr (the data folder's game.log and
// the log capture still get it), reading `assetsDir` when one is given.
engine::WorldOptions QuietWorld(const std::string& assetsDir = {});

class StartedWorld {
 public:
  struct Options {
    std::string dataDir;             // empty: a fresh temporary folder, removed afterwards
    engine::Settings settings;
    std::optional<std::string> now;  // the device clock at frame 0
    std::string assetsDir;           // empty: the engine's default (the project's assets)
  };
  explicit StartedWorld(Options options);
  explicit StartedWorld(const std::string& dataDir, engine::Settings settings = {},
                        std::optional<std::string> now = std::nullopt);
  StartedWorld(const StartedWorld&) = delete;
  StartedWorld& operator=(const StartedWorld&) = delete;

  const std::string& dataDir() const { return dataDir_; }

 private:
  std::unique_ptr<TempFolder> temp_;
  std::string dataDir_;

 public:
  engine::World world;
};

// `dir`'s prefs.db opened as a second store, as the next launch would see it.
std::unique_ptr<engine::PrefsStore> OpenSaved(const std::string& dir);

}  // namespace testsupport
