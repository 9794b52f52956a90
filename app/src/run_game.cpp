/*
 * Takes the game from the command line to its exit status. Options and input files are read first,
 * then the data folder and record file are made, the world and platform started, and scene 0
 * loaded. Frames then run through the window or, without one, through the Runner, after which the
 * dump is written and the world quits. Bad flags and files give 2, later start failures and
 * exceptions give 1, and otherwise the status comes from the runner.
 */
#include "app/src/run_game.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/src/dump.h"
#include "app/src/input_record.h"
#include "app/src/options.h"
#include "app/src/runner.h"
#include "app/src/script.h"
#include "app/src/text_util.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/settings.h"
#include "engine/window.h"
#include "engine/world.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Stands in for a window's size, also when a window was wanted but could not open.
constexpr engine::Vector2 kHeadlessScreen{1080, 1920};

// Everything read from files before the world starts; a problem here is exit 2.
struct Inputs {
  engine::Settings settings;
  std::string settingsFile;  // empty: built-in defaults
  std::vector<std::string> settingsWarnings;
  std::optional<Script> script;
  std::optional<std::vector<RecordedEvent>> replay;
};

// One line on stderr and the status for a bad flag or input file.
int BadInput(const std::string& line) {
  // Returns the status so that a caller can report and leave in one statement.
  std::cerr << line << "\n";
  return 2;
}

// Reads the settings, script and replay files; 0, or 2 with the line printed.
int ReadInputs(const RunOptions& opts, Inputs& in) {
  std::string text, error;
  bool haveSettings = true;  // --settings "" names a file too (one that cannot be read)
  // The flag wins, then settings.json in the data folder if there is one, then the built-in
  // defaults. The error-code form of exists answers false instead of throwing when the folder
  // cannot be examined, so an unreadable folder falls back to the defaults here.
  if (opts.settingsFile) {
    in.settingsFile = *opts.settingsFile;
  } else if (std::error_code ec; fs::exists(fs::path(opts.dataDir) / "settings.json", ec)) {
    in.settingsFile = (fs::path(opts.dataDir) / "settings.json").string();
  } else {
    haveSettings = false;
  }
  if (haveSettings) {
    if (!ReadFile(in.settingsFile, text, error))
      return BadInput("game: cannot read the settings file " + in.settingsFile + ": " + error);
    // Warnings are only collected at this point; they are logged after the log level has been set.
    if (!engine::ParseSettings(text, in.settings, error, in.settingsWarnings))
      return BadInput("game: settings file " + in.settingsFile + ": " + error);
  }
  if (opts.script) {
    if (!ReadFile(*opts.script, text, error))
      return BadInput("game: cannot read the script file " + *opts.script + ": " + error);
    in.script.emplace();
    if (!ParseScript(text, *opts.script, *in.script, error)) return BadInput(error);
  }
  if (opts.replay) {
    if (!ReadFile(*opts.replay, text, error))
      return BadInput("game: cannot read the replay file " + *opts.replay + ": " + error);
    in.replay.emplace();
    if (!ParseInputRecord(text, *opts.replay, *in.replay, error)) return BadInput(error);
  }
  return 0;
}

bool DisplayAvailable() {
  // One variable with text is enough; a variable set to nothing counts as unset.
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

int RunChecked(int argc, char** argv) {
  RunOptions opts;
  std::string error;
  switch (ParseCommandLine(argc, argv, opts, error)) {
    case ParseOutcome::Done: return 0;
    case ParseOutcome::Error: return BadInput("game: " + error);
    case ParseOutcome::Run: break;
  }
  Inputs in;
  // Must come before the recorder opens, because opening empties the file. When --replay and
  // --record name the same file, the old events are already in memory by then.
  if (int status = ReadInputs(opts, in)) return status;

  std::error_code ec;
  // The result is judged by whether the folder exists afterwards, since create_directories also
  // returns false for one that was there before. The error code only supplies the reason.
  fs::create_directories(opts.dataDir, ec);
  if (!fs::is_directory(opts.dataDir))
    return BadInput("game: --data-dir " + opts.dataDir + ": cannot create the folder" +
                    (ec ? ": " + ec.message() : std::string()));
  InputRecorder recorder;
  if (opts.record && !recorder.Open(*opts.record, error))
    return BadInput("game: --record " + *opts.record + ": cannot create the file: " + error);

  bool window = false;
  if (!opts.headless) {
    // Needs both a build with window support and a display; the message below tells which one is
    // missing.
    window = engine::WindowAvailable() && DisplayAvailable();
    if (!window)
      std::cerr << "game: " << (engine::WindowAvailable() ? "no display (DISPLAY and WAYLAND_DISPLAY are unset)"
                                                           : "this build has no window")
                << "; running headless\n";
  }

  engine::log::SetLevel(opts.logLevel);
  engine::WorldOptions wo;
  wo.assetsDir = opts.assetsDir;
  // Headless runs repeat by default; a played game draws a fresh seed.
  wo.seed = opts.seed ? *opts.seed
            : window  ? static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())
                      : 1;
  engine::World world(wo);

  engine::PlatformOptions po;
  po.dataDir = opts.dataDir;
  po.settings = in.settings;
  po.now = opts.now;
  if (!engine::StartPlatform(po, error)) {
    engine::log::Error("cannot start the platform: " + error);
    return 1;
  }
  for (const std::string& w : in.settingsWarnings) engine::log::Warn("settings file " + in.settingsFile + ": " + w);
  if (opts.autoplay)
    engine::log::Info(in.script ? "--autoplay with a script: the scripted player has no runs to play yet"
                                : "--autoplay: the prompts on the way into a run are answered and the start "
                                  "button pressed; the scripted player has no runs to play yet");
  if (opts.screenshot && !window) engine::log::Warn("--screenshot needs the window; ignored");
  // Set before the scene loads, so code that reads the screen size while loading already sees 1080
  // by 1920.
  if (!window) engine::Input::SetScreenSize(kHeadlessScreen);

  if (!world.LoadSceneNow(0)) {
    engine::log::Error("cannot load the first scene (build index 0) from " + opts.assetsDir);
    return 1;
  }

  RunPlan plan;
  if (opts.frames) plan.frameLimit = *opts.frames;
  // The parser allows only one of the two limits, so this never overwrites a --frames value. With
  // neither, the plan keeps its own default.
  if (opts.seconds) plan.frameLimit = FramesFor(*opts.seconds, world.options().frameTime);
  plan.realtime = opts.realtime;
  // The plan points into the inputs and at the recorder, which are declared earlier and so outlive
  // the runner. The replay is moved out and must not be read from the inputs after this.
  plan.script = in.script ? &*in.script : nullptr;
  plan.replay = std::move(in.replay);
  plan.recorder = recorder.ok() ? &recorder : nullptr;
  plan.autoplay = opts.autoplay;
  Runner runner(world, std::move(plan));
  int status = 1;
  if (window) {
    engine::WindowOptions wopts;
    if (opts.screenshot) wopts.screenshot = *opts.screenshot;
    wopts.beforeFrame = [&runner] { return runner.BeforeFrame(); };
    // False means no window opened. The flag is then cleared so that the headless branch below
    // takes over with the same world and runner, keeping the seed already chosen.
    if (engine::RunWindow(world, wopts)) {
      status = runner.status();
    } else {
      std::cerr << "game: the window could not open; running headless\n";
      window = false;
      engine::Input::SetScreenSize(kHeadlessScreen);
    }
  }
  if (!window) status = runner.Run();
  // Status 3 is the one for which the runner supplies a failure text.
  if (status == 3) engine::log::Error(runner.failure());

  // Written whatever the status, so a failed run leaves its state to look at, and before Quit, so
  // handlers that run on quitting cannot change what is dumped. A failed dump turns 0 into 1 but
  // does not hide an earlier failure such as 3.
  if (opts.dump && !WriteDump(*opts.dump, error)) {
    engine::log::Error("--dump: " + error);
    if (status == 0) status = 1;
  }
  world.Quit();  // the game hears OnApplicationQuit as on a real exit (also after Application::Quit)
  return status;
}

}  // namespace

// An exception leaves RunChecked early, so neither the dump nor Quit is reached unless it was
// thrown after them. Recorded input survives, because each event was flushed as it was written.
int RunGame(int argc, char** argv) {
  try {
    return RunChecked(argc, argv);
  } catch (const std::exception& e) {
    engine::log::Error(std::string("the game stopped on an error: ") + e.what());
  } catch (...) {
    engine::log::Error("the game stopped on an unknown error");
  }
  return 1;
}

}  // namespace app
