#pragma once
// The daily panel's, the chest's, the dots' and the legacy board's tests: the
// real game launched on a data folder holding the stored values a case needs
// (a returning player past the new-user guide; the run controller's Launch),
// the screens' components read from the scene, buttons pressed through the hit
// test by path, and what prefs.db and the SDK log hold.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/meta/RedDotTips.h"
#include "game/meta/TaskUIManager.h"
#include "game/meta/UIAchievement.h"
#include "game/meta/UIChest.h"
#include "game/meta/UIDaily.h"
#include "game/meta/UIDailyAchTaskControl.h"
#include "game/meta/UIDailyTask.h"
#include "game/meta/UIDrops.h"
#include "tests/runctl/runctl_fixture.h"
#include "tests/support/finger.h"

namespace daily_test {

using runctl_test::Launch;
using runctl_test::Stored;
using runctl_test::StoredTexts;

inline const std::string kMenuUI = "Canvas/UIMenu/MenuUI";
inline const std::string kPanel = "Canvas/UIMenu/DailyPanel";
inline const std::string kSign = kPanel + "/Content/SignPage";
inline const std::string kTasks = kPanel + "/Content/TaskPage";
inline const std::string kRows = kPanel + "/Content/AchievementPage/List/Content";
inline const std::string kChestPopup = "Canvas/UIMenu/ChestPopup";
inline const std::string kBoard = "Canvas/UIMenu/TaskUIManager";
inline const std::string kBoardRows = kBoard + "/TaskBG/Content";

// Past the new-user guide (its overlay would take the menu's taps), plus `more`.
inline Stored Returning(const Stored& more = {}) {
  return runctl_test::operator+(Stored{{"UserGuideDone", 1}, {"UserGuideStep", 11}}, more);
}

// A save of a player registered before the cases' days (else the first
// server time of a launch stamps today as its first sign-in day), plus `more`.
inline StoredTexts Registered(const StoredTexts& more = {}) {
  StoredTexts texts{{"userRegisterTime", "2026-01-01 00:00:00"}};
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

// The object at `path` ("A/B/C" from a root), active or not; null when absent.
inline engine::GameObject* Object(const std::string& path) {
  std::vector<engine::GameObject*> roots;
  engine::RootObjects(roots);
  const size_t slash = path.find('/');
  for (engine::GameObject* r : roots) {
    if (r->name != path.substr(0, slash)) continue;
    if (slash == std::string::npos) return r;
    if (engine::Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

template <class T>
T& On(const std::string& path) {
  engine::GameObject* go = Object(path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (!c) throw std::runtime_error("the game scene lacks a component at " + path);
  return *c;
}

inline game::UIDailyAchTaskControl& Panel() { return On<game::UIDailyAchTaskControl>(kPanel); }
inline game::UIDaily& Sign() { return On<game::UIDaily>(kPanel); }
inline game::UIDailyTask& Tasks() { return On<game::UIDailyTask>(kPanel); }
inline game::UIAchievement& Achievements() { return On<game::UIAchievement>(kPanel); }
inline game::UIChest& Chest() { return On<game::UIChest>(kChestPopup + "/Chest"); }
inline game::TaskUIManager& Board() { return On<game::TaskUIManager>(kBoard); }
inline game::RedDotTips& Dots() { return *game::RedDotTips::Instance; }
inline game::UIDrops& Drops() { return *game::UtilsCtrl::Instance->dropObject->GetComponent<game::UIDrops>(); }

inline bool ActiveSelf(const std::string& path) {
  engine::GameObject* go = Object(path);
  return go && go->activeSelf();
}
inline bool Shown(const std::string& path) {
  engine::GameObject* go = Object(path);
  return go && go->activeInHierarchy();
}
inline std::string TextAt(const std::string& path) {
  engine::GameObject* go = Object(path);
  engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<no text>";
}

// A tap at the object's centre through the hit test (and a frame after it).
inline bool Tap(Launch& run, const std::string& path) {
  testsupport::Finger finger(*run.game);
  const bool found = finger.Tap(path);
  run.Frames(1);
  return found;
}

// What prefs.db holds now: the last flush.
inline int SavedInt(Launch& run, const std::string& key, int def = -99999) {
  engine::PrefsStore s;
  s.Open(run.game->dataDir() + "/prefs.db");
  return s.GetInt(key, def);
}
inline std::string SavedText(Launch& run, const std::string& key) {
  engine::PrefsStore s;
  s.Open(run.game->dataDir() + "/prefs.db");
  return s.GetString(key, "<none>");
}

// The placements of the videos asked for, in order.
inline std::vector<std::string> Placements(Launch& run) {
  std::vector<std::string> out;
  for (const auto& call : run.game->SdkCalls("ShowRewardAd"))
    if (!call.args.empty()) out.push_back(call.args[0]);
  return out;
}

// The parameters of the analytics events of that name, in order.
inline std::vector<std::map<std::string, std::string>> Params(Launch& run, const std::string& name) {
  std::vector<std::map<std::string, std::string>> out;
  for (const auto& call : run.Events(name)) {
    std::map<std::string, std::string> e;
    const nlohmann::json params = call.args.size() > 1 ? nlohmann::json::parse(call.args[1]) : nlohmann::json::object();
    for (const auto& [k, v] : params.items()) e[k] = v.is_string() ? v.get<std::string>() : v.dump();
    out.push_back(std::move(e));
  }
  return out;
}

// Frames enough for a video without delay to end (the stand-in's callbacks come a frame apart).
inline void VideoFrames(Launch& run) { run.Frames(12); }

}  // namespace daily_test
