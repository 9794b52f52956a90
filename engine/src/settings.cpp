// Reading the stand-ins' settings file.
#include "engine/settings.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

const char* TypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// Walks one JSON object, handing each known key to its reader; unknown keys warn.
struct Reader {
  std::string& error;
  std::vector<std::string>& warnings;

  bool Fail(const std::string& path, const std::string& what, const json& v) {
    error = "settings: \"" + path + "\" must be " + what + ", not " + TypeName(v);
    return false;
  }
  bool Bool(const std::string& path, const json& v, bool& out) {
    if (!v.is_boolean()) return Fail(path, "true or false", v);
    out = v.get<bool>();
    return true;
  }
  bool Text(const std::string& path, const json& v, std::string& out) {
    if (!v.is_string()) return Fail(path, "a text", v);
    out = v.get<std::string>();
    return true;
  }
  bool Object(const std::string& path, const json& v) {
    if (!v.is_object()) return Fail(path, "an object", v);
    return true;
  }
  void Unknown(const std::string& path) { warnings.push_back("settings: unknown key \"" + path + "\" ignored"); }

  // "leaderboard.boards": {"endless": ..., "super": ..., "level": ...}, each a non-empty text.
  bool Boards(const json& boards, Settings::Leaderboard& out) {
    if (!Object("leaderboard.boards", boards)) return false;
    for (auto it = boards.begin(); it != boards.end(); ++it) {
      const std::string path = "leaderboard.boards." + it.key();
      std::string* id = it.key() == "endless" ? &out.endlessBoard
                        : it.key() == "super" ? &out.superBoard
                        : it.key() == "level" ? &out.levelBoard
                                              : nullptr;
      if (!id) {
        Unknown(path);
        continue;
      }
      if (!it.value().is_string()) return Fail(path, "a non-empty text", it.value());
      if (it.value().get_ref<const std::string&>().empty()) {
        error = "settings: \"" + path + "\" must be a non-empty text, not \"\"";
        return false;
      }
      *id = it.value().get<std::string>();
    }
    return true;
  }

  bool Sdk(const json& sdk, Settings::Sdk& out) {
    if (!Object("sdk", sdk)) return false;
    for (auto it = sdk.begin(); it != sdk.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      const std::string path = "sdk." + k;
      if (k == "available") {
        if (!Bool(path, v, out.available)) return false;
      } else if (k == "ab_config") {
        if (v.is_null()) out.abConfig.reset();
        else if (v.is_string()) out.abConfig = v.get<std::string>();
        else if (v.is_object()) out.abConfig = v.dump();
        else return Fail(path, "a text, an object or null", v);
      } else if (k == "ab_delay") {
        if (!v.is_number()) return Fail(path, "a number of seconds", v);
        const double d = v.get<double>();
        if (!(d >= 0) || d > 1e6) {
          error = "settings: \"" + path + "\" must be a number of seconds from 0, not " + v.dump();
          return false;
        }
        out.abDelay = static_cast<float>(d);
      } else if (k == "video") {
        std::string s;
        if (!Text(path, v, s)) return false;
        if (s != "reward" && s != "close" && s != "fail" && s != "ask") {
          error = "settings: \"" + path + "\" must be \"reward\", \"close\", \"fail\" or \"ask\", not \"" + s + "\"";
          return false;
        }
        out.video = s;
      } else {
        Unknown(path);
      }
    }
    return true;
  }
};

}  // namespace

bool ParseSettings(const std::string& text, Settings& out, std::string& error,
                   std::vector<std::string>& warnings) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.what() names the line and column.
    error = std::string("settings: not valid JSON: ") + e.what();
    return false;
  }
  Reader r{error, warnings};
  if (!root.is_object()) {
    error = std::string("settings: the file must hold a JSON object, not ") + TypeName(root);
    return false;
  }
  Settings s;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& k = it.key();
    const json& v = it.value();
    if (k == "sdk") {
      if (!r.Sdk(v, s.sdk)) return false;
    } else if (k == "time_server") {
      if (v.is_null()) {
        s.timeServer.reset();
        continue;
      }
      std::string url;
      if (!r.Text(k, v, url)) return false;
      while (!url.empty() && url.back() == '/') url.pop_back();
      if (url.empty()) s.timeServer.reset();
      else s.timeServer = url;
    } else if (k == "leaderboard") {
      if (!r.Object(k, v)) return false;
      for (auto jt = v.begin(); jt != v.end(); ++jt) {
        if (jt.key() == "signed_in") {
          if (!r.Bool("leaderboard.signed_in", jt.value(), s.leaderboard.signedIn)) return false;
        } else if (jt.key() == "boards") {
          if (!r.Boards(jt.value(), s.leaderboard)) return false;
        } else if (jt.key() == "reject_first") {
          const json& n = jt.value();
          if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > 1000000)
            return r.Fail("leaderboard.reject_first", "a whole number from 0", n);
          s.leaderboard.rejectFirst = static_cast<int>(n.get<int64_t>());
        } else {
          r.Unknown("leaderboard." + jt.key());
        }
      }
    } else if (k == "language") {
      if (!r.Text(k, v, s.language)) return false;
      s.languageGiven = true;
    } else {
      r.Unknown(k);
    }
  }
  s.rawJson = text;
  out = std::move(s);
  return true;
}

}  // namespace engine
