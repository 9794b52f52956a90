// The stand-ins' settings file.
#include <gtest/gtest.h>

#include "engine/settings.h"

namespace {

using engine::ParseSettings;
using engine::Settings;

// The values differ from the defaults checked in the next test, so a key that was silently skipped
// would fail here.
TEST(Settings, ReadsEveryKey) {
  Settings s;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(ParseSettings(R"({
    "sdk": {"available": false, "ab_config": "{\"stagelistversion\":\"1\"}", "ab_delay": 2, "video": "close",
            "video_delay": 1.5},
    "time_server": "http://127.0.0.1:8123/",
    "leaderboard": {"signed_in": true},
    "language": "en-US"
  })", s, error, warnings)) << error;
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(s.sdk.available);
  // A string value is kept as its unescaped text and is not parsed as JSON, even when it looks
  // like an object.
  EXPECT_EQ(s.sdk.abConfig, std::optional<std::string>("{\"stagelistversion\":\"1\"}"));
  EXPECT_FLOAT_EQ(s.sdk.abDelay, 2.0f);
  EXPECT_EQ(s.sdk.video, "close");
  EXPECT_FLOAT_EQ(s.sdk.videoDelay, 1.5f);
  EXPECT_EQ(s.timeServer, std::optional<std::string>("http://127.0.0.1:8123"));  // trailing slash dropped
  EXPECT_TRUE(s.leaderboard.signedIn);
  EXPECT_EQ(s.language, "en-US");
  EXPECT_TRUE(s.languageGiven);
}

TEST(Settings, MissingKeysKeepTheDefaults) {
  Settings s;
  std::string error;
  std::vector<std::string> warnings;
  // Only one key inside "sdk" is given, so this also shows that a partial section leaves its other
  // fields at their defaults.
  ASSERT_TRUE(ParseSettings(R"({"sdk": {"video": "fail"}})", s, error, warnings)) << error;
  EXPECT_TRUE(s.sdk.available);
  // A missing key means the text "non", which is an answer. Only an explicit null means that no
  // answer comes.
  EXPECT_EQ(s.sdk.abConfig, std::optional<std::string>("non"));
  EXPECT_FLOAT_EQ(s.sdk.abDelay, 0.5f);
  EXPECT_EQ(s.sdk.video, "fail");
  EXPECT_FLOAT_EQ(s.sdk.videoDelay, 0.0f);
  EXPECT_FALSE(s.timeServer);
  EXPECT_FALSE(s.leaderboard.signedIn);
  EXPECT_EQ(s.language, "zh-CN");
  // Tells a default language from one set in the file, since `language` holds a value either way.
  EXPECT_FALSE(s.languageGiven);
}

TEST(Settings, AbConfigNullNeverAnswersAndAnObjectIsItsText) {
  Settings s;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(ParseSettings(R"({"sdk": {"ab_config": null}})", s, error, warnings));
  EXPECT_FALSE(s.sdk.abConfig);
  // Parsed into the same settings, so the object also has to replace the empty value left by the
  // null. It is stored as compact text: the space after the colon is gone.
  ASSERT_TRUE(ParseSettings(R"({"sdk": {"ab_config": {"adconfig": "3"}}})", s, error, warnings));
  EXPECT_EQ(s.sdk.abConfig, std::optional<std::string>(R"({"adconfig":"3"})"));
}

TEST(Settings, UnknownKeysWarnAndAreIgnored) {
  Settings s;
  std::string error;
  std::vector<std::string> warnings;
  // One unknown key at the top level and one in each of two sections. A warning names the key by
  // its dotted path, such as "sdk.speed".
  ASSERT_TRUE(ParseSettings(R"({"colour": 1, "sdk": {"speed": 2}, "leaderboard": {"x": true}})", s, error,
                            warnings));
  ASSERT_EQ(warnings.size(), 3u);
  // The quotes are part of the search, so the full path has to match. The order of the warnings is
  // left open.
  for (const char* key : {"\"colour\"", "\"sdk.speed\"", "\"leaderboard.x\""}) {
    bool named = false;
    for (const std::string& w : warnings) named = named || w.find(key) != std::string::npos;
    EXPECT_TRUE(named) << key;
  }
}

TEST(Settings, BadValuesAreOneLineErrorsNamingTheKey) {
  struct Case {
    const char* text;
    const char* mentions;
  } cases[] = {
      {R"({"sdk": {"available": "yes"}})", "\"sdk.available\""},
      {R"({"sdk": {"ab_config": 5}})", "\"sdk.ab_config\""},
      {R"({"sdk": {"ab_delay": "0.5"}})", "\"sdk.ab_delay\""},
      {R"({"sdk": {"ab_delay": -1}})", "\"sdk.ab_delay\""},
      {R"({"sdk": {"video": "maybe"}})", "\"sdk.video\""},
      {R"({"sdk": {"video_delay": "1"}})", "\"sdk.video_delay\""},
      {R"({"sdk": {"video_delay": -0.5}})", "\"sdk.video_delay\""},
      {R"({"sdk": {"video_delay": 1e7}})", "\"sdk.video_delay\""},
      {R"({"sdk": {"ab_delay": 1e400}})", "out of range"},
      {R"({"leaderboard": {"signed_in": true, "x": -1e999}})", "out of range"},
      {R"({"sdk": []})", "\"sdk\""},
      {R"({"time_server": 8123})", "\"time_server\""},
      {R"({"leaderboard": {"signed_in": 1}})", "\"leaderboard.signed_in\""},
      {R"({"leaderboard": true})", "\"leaderboard\""},
      {R"({"language": 5})", "\"language\""},
      {R"([1, 2])", "JSON object"},
      {"{\"sdk\": {\n  \"video\": \"reward\",\n}", "line 3"},
      {"", "not valid JSON"},
  };
  for (const Case& c : cases) {
    Settings s;
    // A marker value: if a failed parse wrote defaults or half-read values into the settings, it
    // would be lost.
    s.language = "kept";
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_FALSE(ParseSettings(c.text, s, error, warnings)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(s.language, "kept") << "a failed parse leaves the settings alone";
  }
}

// A key only the game knows goes to the game's reader of it, which keeps
// what it needs in `texts` or fails the whole file; without a reader a key
// warns. (The game registers its readers the same way, from static
// initialisers.)
bool ReadProbe(const engine::SettingsValue& v, Settings& out, std::string& error, std::vector<std::string>& warnings) {
  // ReadTexts takes the one listed key, and other keys under the value get a warning. The same
  // function serves three places because the stored name comes from where the value sits, as in
  // "sdk.probe.colour".
  return v.ReadTexts({"colour"}, out, error, warnings);
}
// Runs during static initialisation, before any test. The && chain stops at the first registration
// that returns false, which the test below reports through kProbeReaders.
const bool kProbeReaders = engine::AddSettingsReader("leaderboard.probe", &ReadProbe) &&
                           engine::AddSettingsReader("sdk.probe", &ReadProbe) &&
                           engine::AddSettingsReader("probe", &ReadProbe);

TEST(Settings, KeysOnlyTheGameKnowsGoToItsReaders) {
  ASSERT_TRUE(kProbeReaders);
  Settings s;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(ParseSettings(R"({"probe": {"colour": "red", "size": 2}, "sdk": {"probe": {"colour": "blue"}},
                                "leaderboard": {"probe": {"colour": "green"}}, "other": 1})",
                            s, error, warnings))
      << error;
  EXPECT_EQ(s.Text("probe.colour", "?"), "red");
  EXPECT_EQ(s.Text("sdk.probe.colour", "?"), "blue");
  EXPECT_EQ(s.Text("leaderboard.probe.colour", "?"), "green");
  // "size" is not in the reader's list, so it is not stored and the lookup returns the fallback.
  // It also gives the second warning below.
  EXPECT_EQ(s.Text("probe.size", "fallback"), "fallback");
  // Compares the exact texts and their order: "other" comes before "probe.size", although the
  // probe stands first in the input.
  EXPECT_EQ(warnings, (std::vector<std::string>{"settings: unknown key \"other\" ignored",
                                                "settings: unknown key \"probe.size\" ignored"}));

  // Each input fails at a different level and for a different reason: a value that is not an
  // object, an empty text, and a number where a text is needed.
  for (const char* bad : {R"({"probe": 3})", R"({"sdk": {"probe": {"colour": ""}}})",
                          R"({"leaderboard": {"probe": {"colour": 5}}})"}) {
    SCOPED_TRACE(bad);
    Settings kept;
    kept.language = "kept";
    EXPECT_FALSE(ParseSettings(bad, kept, error, warnings));
    EXPECT_NE(error.find("probe"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(kept.language, "kept");
  }
  // && evaluates left to right, so `error` is compared only after this parse has filled it. The
  // message must match in full, including the dotted path and the rejected value.
  EXPECT_TRUE(ParseSettings(R"({"sdk": {"probe": {"colour": ""}}})", s, error, warnings) == false &&
              error == "settings: \"sdk.probe.colour\" must be a non-empty text, not \"\"")
      << error;
}

}  // namespace
