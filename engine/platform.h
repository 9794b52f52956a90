#pragma once
// The platform of the running world: the player's data folder, the stand-ins'
// settings and the device clock. The app starts it once after creating the
// World; tests start it on a temporary folder. Without it, the world's
// services work in memory: the store saves nothing, the SDK and leaderboard
// stand-ins record their calls in memory only, and the settings are the
// built-in defaults.
#include <chrono>
#include <optional>
#include <string>

#include "engine/settings.h"

namespace engine {

struct PlatformOptions {
  std::string dataDir;                 // created if missing
  Settings settings;
  std::optional<std::string> now;      // device clock at frame 0, "yyyy-MM-dd HH:mm:ss"
  // The desktop's locale ("zh_CN.UTF-8"...), used as the system language when
  // the settings file gave none (the window passes it; headless leaves it empty).
  std::optional<std::string> systemLocale;
};

// Opens the data folder's files (prefs.db, sdk.jsonl, leaderboard.jsonl,
// game.log) and installs the stand-ins. False with a one-line error when the
// folder cannot be created, `now` is not a date, or prefs.db stays locked by
// another copy of the game (the file is left as it is).
bool StartPlatform(const PlatformOptions& options, std::string& error);

class Platform {
 public:
  // Whether StartPlatform ran in the running world.
  static bool started();
  static const Settings& settings();
  // The data folder, without a trailing slash (empty before StartPlatform).
  static const std::string& dataDir();
  // The system language the game sees ("zh-CN", "en-US"...).
  static const std::string& systemLanguage();
  // The game's vibration hook: writes a log line (desktops do not vibrate).
  static void Vibrate();
  // "zh_CN.UTF-8" -> "zh-CN"; "C", "POSIX" and "" give "en-US".
  static std::string LanguageFromLocale(const std::string& locale);
};

// The device clock: `--now` at frame 0, then advancing with unscaled game time
// (the real clock when no `--now` was given). Times are the device's local
// wall-clock time, held as time points whose UTC reading is that local time
// (Format and Parse read them so), as a phone's zone-less date-time would.
class DeviceClock {
 public:
  static std::chrono::system_clock::time_point Now();
  // "yyyy-MM-dd HH:mm:ss"
  static std::string NowText();
  static std::string Format(std::chrono::system_clock::time_point t);
  // Strict "yyyy-MM-dd HH:mm:ss" (a real date, years kFirstYear to kLastYear); false otherwise.
  static bool Parse(const std::string& text, std::chrono::system_clock::time_point& out);
  static constexpr int kFirstYear = 1900;
  static constexpr int kLastYear = 2199;
};

}  // namespace engine
