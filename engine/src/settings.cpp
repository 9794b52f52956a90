// Reading the stand-ins' settings file.
#include "engine/settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

using nlohmann::json;

// Builds the readers' views of JSON values.
struct SettingsAccess {
  // The view keeps a pointer to `v`, not a copy of it. ParseSettings holds the parsed tree in a
  // local variable, so a game reader must not keep a SettingsValue after it returns.
  static SettingsValue Make(const json& v, std::string path) { return SettingsValue(&v, std::move(path)); }
  static const json& Of(const SettingsValue& v) { return *static_cast<const json*>(v.json_); }
};

namespace {

// Built on first use, so a reader can register during static initialisation whatever the order of
// the source files. The map is never deleted, so it also stays valid while other statics are
// destroyed.
std::map<std::string, SettingsReader>& Readers() {
  static auto* readers = new std::map<std::string, SettingsReader>();
  return *readers;
}

// What a value is, for an error: its kind, or a short text as it stands.
std::string KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: {
      const std::string& s = v.get_ref<const std::string&>();
      // An empty text is shown as a pair of quotes, so that "must be a non-empty text" is not
      // followed by "not a text".
      return s.empty() ? "\"\"" : "a text";
    }
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    // Integers, unsigned integers and floating point numbers are separate kinds in the JSON
    // library; they all end here.
    default: return "a number";
  }
}

// With path "sdk.available" and a number given, this yields: settings: "sdk.available" must be
// true or false, not a number.
std::string MustBe(const std::string& path, const std::string& what, const json& v) {
  return "settings: \"" + path + "\" must be " + what + ", not " + KindOf(v);
}

// Walks one JSON object, handing each known key to its reader; keys without
// one go to the game's readers, or warn.
struct Reader {
  Settings& out;
  std::string& error;
  std::vector<std::string>& warnings;

  // Returns false in every case, so a caller can set the error and stop in one statement.
  bool Fail(const std::string& path, const std::string& what, const json& v) {
    error = MustBe(path, what, v);
    return false;
  }
  bool Bool(const std::string& path, const json& v, bool& to) {
    if (!v.is_boolean()) return Fail(path, "true or false", v);
    to = v.get<bool>();
    return true;
  }
  bool Text(const std::string& path, const json& v, std::string& to) {
    if (!v.is_string()) return Fail(path, "a text", v);
    to = v.get<std::string>();
    return true;
  }
  bool Object(const std::string& path, const json& v) {
    if (!v.is_object()) return Fail(path, "an object", v);
    return true;
  }
  // Game time in seconds, from 0 to a million.
  bool Seconds(const std::string& path, const json& v, float& to) {
    if (!v.is_number()) return Fail(path, "a number of seconds", v);
    const double d = v.get<double>();
    // Written as a negated comparison so that a NaN would be refused too. Both ends are allowed: 0
    // and 1000000 pass, -0.5 does not.
    if (!(d >= 0) || d > 1e6) {
      error = "settings: \"" + path + "\" must be a number of seconds from 0 to 1000000, not " + v.dump();
      return false;
    }
    to = static_cast<float>(d);
    return true;
  }
  // A key the engine does not read: the game's reader of it, else a warning.
  bool Other(const std::string& path, const json& v) {
    // Looked up by the full dotted path, such as "sdk.NAME". The engine's own keys are tested
    // before this is called, so a game reader registered for one of them is never run.
    auto it = Readers().find(path);
    if (it == Readers().end()) {
      warnings.push_back(SettingsAccess::Make(v, path).Unknown());
      return true;
    }
    // The reader writes into the same Settings and error as the engine's code, and its false stops
    // the whole parse.
    return it->second(SettingsAccess::Make(v, path), out, error, warnings);
  }

  bool Sdk(const json& sdk) {
    if (!Object("sdk", sdk)) return false;
    Settings::Sdk& s = out.sdk;
    for (auto it = sdk.begin(); it != sdk.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      const std::string path = "sdk." + k;
      if (k == "available") {
        if (!Bool(path, v, s.available)) return false;
      } else if (k == "ab_config") {
        // The setting is held as text whichever form is given: an object is turned back into JSON
        // text, and null clears the value.
        if (v.is_null()) s.abConfig.reset();
        else if (v.is_string()) s.abConfig = v.get<std::string>();
        else if (v.is_object()) s.abConfig = v.dump();
        else return Fail(path, "a text, an object or null", v);
      } else if (k == "ab_delay") {
        if (!Seconds(path, v, s.abDelay)) return false;
      } else if (k == "video_delay") {
        if (!Seconds(path, v, s.videoDelay)) return false;
      } else if (k == "video") {
        // Read into a local first, so that `s.video` only ever receives one of the four accepted
        // words from here.
        std::string video;
        if (!Text(path, v, video)) return false;
        if (video != "reward" && video != "close" && video != "fail" && video != "ask") {
          error = "settings: \"" + path + "\" must be \"reward\", \"close\", \"fail\" or \"ask\", not \"" + video + "\"";
          return false;
        }
        s.video = video;
      } else if (!Other(path, v)) {
        return false;
      }
    }
    return true;
  }

  bool Leaderboard(const json& lb) {
    if (!Object("leaderboard", lb)) return false;
    for (auto it = lb.begin(); it != lb.end(); ++it) {
      const std::string path = "leaderboard." + it.key();
      const json& v = it.value();
      if (it.key() == "signed_in") {
        if (!Bool(path, v, out.leaderboard.signedIn)) return false;
      } else if (it.key() == "reject_first") {
        // The range is tested on 64 bits before narrowing to int. An unsigned value too large for
        // int64_t wraps to a negative one, which the first comparison refuses.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000)
          return Fail(path, "a whole number from 0", v);
        out.leaderboard.rejectFirst = static_cast<int>(v.get<int64_t>());
      } else if (!Other(path, v)) {
        return false;
      }
    }
    return true;
  }

  bool Root(const json& root) {
    if (!root.is_object()) {
      error = "settings: the file must hold a JSON object, not " + KindOf(root);
      return false;
    }
    // The library keeps object keys sorted, so with several bad keys the error reported is the
    // first in key order, not in file order.
    for (auto it = root.begin(); it != root.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      if (k == "sdk") {
        if (!Sdk(v)) return false;
      } else if (k == "time_server") {
        if (v.is_null()) {
          out.timeServer.reset();
          continue;
        }
        std::string url;
        // Trailing slashes are cut, so "host//" is stored as "host". A text that is empty, or
        // becomes empty this way, clears the setting just as null does.
        if (!Text(k, v, url)) return false;
        while (!url.empty() && url.back() == '/') url.pop_back();
        if (url.empty()) out.timeServer.reset();
        else out.timeServer = url;
      } else if (k == "leaderboard") {
        if (!Leaderboard(v)) return false;
      } else if (k == "language") {
        if (!Text(k, v, out.language)) return false;
        // Set even when the text is empty: it records that the key was present, which the value
        // alone cannot show.
        out.languageGiven = true;
      } else if (!Other(k, v)) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace

std::string Settings::Text(const std::string& path, const std::string& def) const {
  auto it = texts.find(path);
  return it == texts.end() ? def : it->second;
}

// Without a dot rfind gives npos, and npos + 1 wraps to 0, so a top-level path is returned whole;
// "sdk.video" gives "video".
std::string SettingsValue::name() const { return path_.substr(path_.rfind('.') + 1); }
bool SettingsValue::isObject() const { return SettingsAccess::Of(*this).is_object(); }
bool SettingsValue::isText() const { return SettingsAccess::Of(*this).is_string(); }

std::string SettingsValue::text() const {
  const json& v = SettingsAccess::Of(*this);
  // A value of another kind also gives an empty string, so a caller that must tell the two apart
  // asks isText() first, as ReadTexts does.
  return v.is_string() ? v.get<std::string>() : std::string();
}

std::vector<SettingsValue> SettingsValue::members() const {
  std::vector<SettingsValue> out;
  const json& v = SettingsAccess::Of(*this);
  if (!v.is_object()) return out;
  for (auto it = v.begin(); it != v.end(); ++it) out.push_back(SettingsAccess::Make(it.value(), path_ + "." + it.key()));
  return out;
}

// Accepted members are stored under their full path, which is the key Settings::Text looks up. An
// unknown name only warns, while a known name with a wrong value stops the read; texts stored
// before that stay in `out`.
bool SettingsValue::ReadTexts(const std::vector<std::string>& names, Settings& out, std::string& error,
                              std::vector<std::string>& warnings) const {
  if (!isObject()) {
    error = MustBe("an object");
    return false;
  }
  for (const SettingsValue& m : members()) {
    if (std::find(names.begin(), names.end(), m.name()) == names.end()) {
      warnings.push_back(m.Unknown());
      continue;
    }
    if (!m.isText() || m.text().empty()) {
      error = m.MustBe("a non-empty text");
      return false;
    }
    out.texts[m.path()] = m.text();
  }
  return true;
}

std::string SettingsValue::MustBe(const std::string& what) const {
  // Qualified because the plain name would find this member function and not the free function
  // that builds the message.
  return engine::MustBe(path_, what, SettingsAccess::Of(*this));
}

std::string SettingsValue::Unknown() const { return "settings: unknown key \"" + path_ + "\" ignored"; }

// The result is always true, so the call can initialise a static variable. When the path already
// has a reader, emplace keeps the first one.
bool AddSettingsReader(const std::string& path, SettingsReader reader) {
  Readers().emplace(path, reader);
  return true;
}

// On success `out` is replaced as a whole, not merged, so keys absent from the text go back to
// their defaults. On failure `out` and `warnings` keep what they held and only `error` changes.
bool ParseSettings(const std::string& text, Settings& out, std::string& error,
                   std::vector<std::string>& warnings) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.what() names the line and column.
    error = std::string("settings: not valid JSON: ") + e.what();
    return false;
  } catch (const json::out_of_range& e) {
    // 1e400: a number no double holds.
    error = std::string("settings: a number is out of range: ") + e.what();
    return false;
  } catch (const json::exception& e) {
    error = std::string("settings: cannot be read: ") + e.what();
    return false;
  }
  // Values and warnings are gathered in locals, because Root may fail after it has already stored
  // several keys.
  Settings s;
  std::vector<std::string> found;
  Reader r{s, error, found};
  if (!r.Root(root)) return false;
  warnings.insert(warnings.end(), found.begin(), found.end());
  out = std::move(s);
  return true;
}

}  // namespace engine
