#pragma once
// The `game` command line (HEADLESS.md "Command line", plus --assets,
// --screenshot and --autoplay).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/log.h"

namespace app {

struct RunOptions {
  bool headless = false;
  std::string dataDir;                     // resolved: the flag or the default folder
  std::optional<std::string> settingsFile; // --settings as given
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  std::optional<std::string> script;
  std::optional<std::string> dump;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  std::optional<uint64_t> seed;
  std::optional<std::string> now;
  bool realtime = false;
  engine::LogLevel logLevel = engine::LogLevel::Info;
  std::string assetsDir;
  std::optional<std::string> screenshot;
  bool autoplay = false;
};

enum class ParseOutcome { Run, Done, Error };

// Done: --help was printed (exit 0). Error: `error` holds one line for stderr.
ParseOutcome ParseCommandLine(int argc, char** argv, RunOptions& out, std::string& error);

// $XDG_DATA_HOME/runner, else $HOME/.local/share/runner.
std::string DefaultDataDir();

}  // namespace app
