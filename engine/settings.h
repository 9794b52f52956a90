#pragma once
// The platform stand-ins' settings (HEADLESS.md "Settings"), read from a JSON file.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Settings {
  struct Sdk {
    bool available = true;
    std::optional<std::string> abConfig = std::string("non");  // nullopt: the SDK never answers
    float abDelay = 0.5f;
    std::string video = "reward";  // reward | close | fail | ask
  } sdk;
  std::optional<std::string> timeServer;  // scheme://host:port, no trailing slash
  struct Leaderboard {
    bool signedIn = false;
    // "boards": the platform's identifier of each of the game's three boards.
    std::string endlessBoard = "endless_distance";
    std::string superBoard = "super_score";
    std::string levelBoard = "level";
    // "reject_first": the platform rejects this many reports before it accepts any.
    int rejectFirst = 0;
  } leaderboard;
  std::string language = "zh-CN";
  // True when the file gave "language" (the window reads the desktop's locale otherwise).
  bool languageGiven = false;
  // The raw JSON text, for game-side settings read elsewhere (empty for defaults).
  std::string rawJson;
};

// Parses a settings file's text. False with a one-line error (what and where)
// for malformed JSON or a value of the wrong type; unknown keys add warnings.
// "sdk.ab_config" also takes a JSON object, which is answered as its text.
bool ParseSettings(const std::string& text, Settings& out, std::string& error,
                   std::vector<std::string>& warnings);

}  // namespace engine
