#pragma once
// The platform stand-ins' settings (HEADLESS.md "Settings"), read from a JSON file.
//
// The engine reads the keys of its stand-ins. A key that only the game knows
// ("leaderboard.boards") has a game-side reader, registered from a static
// initialiser of the game, that checks the value and keeps what the game
// needs in `Settings::texts`:
//
//   bool ReadBoards(const engine::SettingsValue& v, engine::Settings& out, std::string& error,
//                   std::vector<std::string>& warnings) {
//     return v.ReadTexts({"endless", "super", "level"}, out, error, warnings);
//   }
//   const bool kBoards = engine::AddSettingsReader("leaderboard.boards", &ReadBoards);
//   ... engine::Platform::settings().Text("leaderboard.boards.endless", "endless_distance")
#include <map>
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
    // Seconds of game time from a video's show to its end (0: the endings
    // follow the show one frame apart).
    float videoDelay = 0;
  } sdk;
  std::optional<std::string> timeServer;  // scheme://host:port, no trailing slash
  struct Leaderboard {
    bool signedIn = false;
    // "reject_first": the platform rejects this many reports before it accepts any.
    int rejectFirst = 0;
  } leaderboard;
  std::string language = "zh-CN";
  // True when the file gave "language" (the window reads the desktop's locale otherwise).
  bool languageGiven = false;
  // Texts kept by the game-side readers, by key path ("leaderboard.boards.endless").
  std::map<std::string, std::string> texts;

  // The text kept under `path`, or `def`.
  std::string Text(const std::string& path, const std::string& def) const;
};

// Parses a settings file's text. False with a one-line error (what and where)
// for malformed JSON, a number out of range or a value of the wrong type;
// unknown keys add warnings. "sdk.ab_config" also takes a JSON object, which
// is answered as its text.
bool ParseSettings(const std::string& text, Settings& out, std::string& error,
                   std::vector<std::string>& warnings);

// One value of a settings file, as a game-side reader sees it (valid during
// the reader's call only).
class SettingsValue {
 public:
  const std::string& path() const { return path_; }  // "leaderboard.boards.endless"
  // The last part of the path ("endless").
  std::string name() const;
  bool isObject() const;
  bool isText() const;
  // A text's value (empty for other values).
  std::string text() const;
  // An object's members, by key (none for other values).
  std::vector<SettingsValue> members() const;

  // The usual reader of a game's table of names: an object whose members
  // named in `names` are non-empty texts, kept in `out.texts` under their
  // paths; another member warns as an unknown key; anything else is an error.
  bool ReadTexts(const std::vector<std::string>& names, Settings& out, std::string& error,
                 std::vector<std::string>& warnings) const;

  // The one-line error "settings: "<path>" must be <what>, not <the value's kind>".
  std::string MustBe(const std::string& what) const;
  // The warning for a key nobody reads.
  std::string Unknown() const;

 private:
  friend struct SettingsAccess;
  SettingsValue(const void* json, std::string path) : json_(json), path_(std::move(path)) {}
  const void* json_;
  std::string path_;
};

// Reads the value of one key the engine does not know; false with a one-line
// `error` makes the whole file a settings error (exit 2).
using SettingsReader = bool (*)(const SettingsValue& value, Settings& out, std::string& error,
                                std::vector<std::string>& warnings);
// Registers the reader of the key `path` (a member of "sdk", of "leaderboard"
// or of the file's object); a second reader of a path is ignored. Returns
// true, so that a static initialiser can call it.
bool AddSettingsReader(const std::string& path, SettingsReader reader);

}  // namespace engine
