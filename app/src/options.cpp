/*
 * Turns the command line into RunOptions in two passes. CLI11 first fills local variables and
 * applies its own checks; the code after it checks what CLI11 cannot and copies the values over.
 * The three plain switches are bound straight to the result and may be set even when parsing
 * fails, so callers should use the options only when the outcome is Run.
 */
#include "app/src/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/src/text_util.h"
#include "engine/platform.h"

#ifndef RUNNER_ASSETS_DIR
// Used when the build defines no folder; being relative, it depends on the folder the game is
// started from.
#define RUNNER_ASSETS_DIR "assets"
#endif

namespace app {

namespace {
constexpr const char* kGameFolder = "runner";

// Makes a library message fit the one-line error rule: "bad flag\nsee help\n" becomes "bad flag
// see help". Line breaks turn into spaces first, so the trailing ones are trimmed with the rest.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The whole text is a decimal number in range.
template <class T>
bool WholeNumber(const std::string& text, T& out) {
  // from_chars accepts no leading space or plus sign, and stops at the first character that does
  // not fit. "12x" leaves p before the end and fails; a number too large for T sets ec. A minus
  // sign is refused for unsigned types but read for signed ones.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::string DefaultDataDir() {
  // An empty variable counts as unset. With XDG_DATA_HOME=/data the result is /data/runner; with
  // neither variable usable the path is relative to the current folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/" + kGameFolder;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/" + kGameFolder;
  return std::string(".local/share/") + kGameFolder;
}

ParseOutcome ParseCommandLine(int argc, char** argv, RunOptions& out, std::string& error) {
  CLI::App cli("The runner game. Opens a window where a display exists; --headless runs without one.", "game");
  std::string dataDir, settings, script, dump, record, replay, now, screenshot, logLevel = "info";
  std::string assets = RUNNER_ASSETS_DIR;
  double seconds = 0;
  // Text: CLI11 would wrap "-3" round to a huge unsigned number, and takes a
  // --frames beyond the int64 range as the largest one.
  std::string seed, frames;

  cli.add_flag("--headless", out.headless, "Run without a window");
  auto* dataDirOpt =
      cli.add_option("--data-dir", dataDir, "The player's data folder (created if missing)")->type_name("DIR");
  auto* settingsOpt =
      cli.add_option("--settings", settings, "The platform stand-ins' settings (JSON)")->type_name("FILE");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                         ->check(CLI::NonNegativeNumber)
                         ->type_name("S");
  auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->type_name("N");
  // Giving both is a parse error, so later code never has to choose between two limits.
  secondsOpt->excludes(framesOpt);
  auto* scriptOpt = cli.add_option("--script", script, "Run the steps of a script file")->type_name("FILE");
  auto* dumpOpt = cli.add_option("--dump", dump, "Write the state dump here at the end of the run")->type_name("FILE");
  auto* recordOpt = cli.add_option("--record", record, "Write every input event with its frame")->type_name("FILE");
  auto* replayOpt =
      cli.add_option("--replay", replay, "Feed back recorded input, replacing live input")->type_name("FILE");
  auto* seedOpt = cli.add_option("--seed", seed, "Seed every random source")->type_name("N");
  auto* nowOpt = cli.add_option("--now", now, "The device clock at frame 0")
                     ->type_name(R"("yyyy-MM-dd HH:mm:ss")");
  cli.add_flag("--realtime", out.realtime, "Pace headless frames to the wall clock");
  cli.add_option("--log-level", logLevel, "trace, debug, info, warn or error")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}))
      ->type_name("LEVEL");
  // The check applies to a folder given on the command line, not to the default, so a missing
  // default folder gets through here and shows up when assets are loaded.
  cli.add_option("--assets", assets, "The assets folder")->check(CLI::ExistingDirectory)->type_name("DIR");
  auto* screenshotOpt =
      cli.add_option("--screenshot", screenshot, "Window: save a picture of the screen here")->type_name("FILE");
  cli.add_flag("--autoplay", out.autoplay, "A scripted player plays the game");

  // CallForHelp derives from ParseError, so it must be caught first; the other way round, --help
  // would end as an error.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return ParseOutcome::Done;
  } catch (const CLI::ParseError& e) {
    error = OneLine(e.what());
    return ParseOutcome::Error;
  }

  // An option tests true when it was given, whatever its value, which keeps "--seed 0" apart from
  // no seed at all.
  if (*seedOpt) {
    uint64_t v = 0;
    if (!WholeNumber(seed, v)) {
      error = "--seed: " + Quoted(seed) + " is not a whole number from 0 to 18446744073709551615";
      return ParseOutcome::Error;
    }
    out.seed = v;
  }
  if (*framesOpt) {
    int64_t v = 0;
    // "-3" is a valid int64 and needs the sign check; 9223372036854775808 is one too many and
    // already fails in WholeNumber.
    if (!WholeNumber(frames, v) || v < 0) {
      error = "--frames: " + Quoted(frames) + " is not a whole number of frames from 0 to 9223372036854775807";
      return ParseOutcome::Error;
    }
    out.frames = v;
  }
  // Serves just to prove that the text can be read; the options carry the text itself, not this
  // value.
  std::chrono::system_clock::time_point nowPoint;
  if (*nowOpt && !engine::DeviceClock::Parse(now, nowPoint)) {
    error = "--now: " + Quoted(now) + " is not a date and time \"yyyy-MM-dd HH:mm:ss\" from " +
            std::to_string(engine::DeviceClock::kFirstYear) + " to " + std::to_string(engine::DeviceClock::kLastYear);
    return ParseOutcome::Error;
  }
  if (*secondsOpt && !(seconds < kMaxSeconds)) {  // also catches nan and inf
    error = "--seconds: " + FormatDouble(seconds) + " is not a number of seconds below " + FormatDouble(kMaxSeconds);
    return ParseOutcome::Error;
  }
  static constexpr std::pair<const char*, engine::LogLevel> kLevels[] = {{"trace", engine::LogLevel::Trace},
                                                                         {"debug", engine::LogLevel::Debug},
                                                                         {"info", engine::LogLevel::Info},
                                                                         {"warn", engine::LogLevel::Warn},
                                                                         {"error", engine::LogLevel::Error}};
  // One name matches, because the option accepts only these five words and starts as "info". A
  // level added here must be added to that check as well.
  for (const auto& [name, level] : kLevels)
    if (logLevel == name) out.logLevel = level;
  // An empty path joined with a file name would point into the current folder, so it is refused
  // instead of being treated as the default.
  if (*dataDirOpt && dataDir.empty()) {
    error = "--data-dir: an empty path names no folder (leave the flag out for the default folder)";
    return ParseOutcome::Error;
  }
  // The data folder is filled in whether or not the flag was given. The optional fields below are
  // set only for flags that were given, even with an empty value: --settings "" yields an optional
  // holding an empty string.
  out.dataDir = *dataDirOpt ? dataDir : DefaultDataDir();
  out.assetsDir = assets;
  if (*settingsOpt) out.settingsFile = settings;
  if (*secondsOpt) out.seconds = seconds;
  if (*scriptOpt) out.script = script;
  if (*dumpOpt) out.dump = dump;
  if (*recordOpt) out.record = record;
  if (*replayOpt) out.replay = replay;
  if (*nowOpt) out.now = now;
  if (*screenshotOpt) out.screenshot = screenshot;
  return ParseOutcome::Run;
}

}  // namespace app
