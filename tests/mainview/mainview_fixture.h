#pragma once
// The main view's tests: the real game launched on a data folder holding the
// stored values a case needs (the run controller's Launch: a returning
// player, the new-user guide done unless the case stores "UserGuideDone"),
// the main view's objects read from the scene, its buttons pressed through
// the hit test.
#include <string>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/ui/OpenNewUserContent.h"
#include "game/ui/UserGuideCtrl.h"
#include "tests/runctl/runctl_fixture.h"
#include "tests/support/finger.h"

namespace mainview_test {

using runctl_test::Launch;
using runctl_test::Stored;
using runctl_test::StoredTexts;
using runctl_test::operator+;

inline const std::string kMenuUI = "Canvas/UIMenu/MenuUI";
inline const std::string kGuide = kMenuUI + "/UserGuide";
inline const std::string kBoard = "Canvas/UIMenu/MergeBase";
inline const std::string kToast = "Canvas/AllUIspecial/Msg/MsgText";

// A player inside the new-user guide at `step` (merge level, current level).
inline Stored InGuide(int step, int mergeMaxLevel = 1, int currentLevel = 1) {
  return {{"UserGuideDone", 0}, {"UserGuideStep", step}, {"MergeMaxLevel", mergeMaxLevel},
          {"currentLevel", currentLevel}};
}

inline game::UserGuideCtrl& Guide() { return *game::UserGuideCtrl::Instance.get(); }
inline game::OpenNewUserContent& Gates() { return *game::OpenNewUserContent::Instance.get(); }

inline engine::GameObject* At(const std::string& path) { return engine::Find(path); }

inline std::string TextAt(const std::string& path) {
  engine::GameObject* go = engine::Find(path);
  const auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<no text at " + path + ">";
}

// Whether the object is on show (active in the hierarchy); false when missing.
inline bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
inline bool Shown(const engine::Ref<engine::GameObject>& r) { return Shown(r.get()); }
template <class T>
bool Shown(const engine::Ref<T>& r) {
  return r && r->gameObject()->activeInHierarchy();
}

inline bool Tap(Launch& run, const std::string& nameOrPath) {
  testsupport::Finger finger(*run.game);
  return finger.Tap(nameOrPath);
}

}  // namespace mainview_test
