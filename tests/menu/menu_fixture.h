#pragma once
// The main menu's and the pre-run guides' tests: the real game launched on a
// data folder holding the stored values a case needs (the run controller's
// Launch: every level tip counts as seen unless the case stores
// "levelGuideCount"), the menu's objects read from the scene, and buttons
// pressed through the hit test by path.
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/ui/UIMenu.h"
#include "tests/runctl/runctl_fixture.h"
#include "tests/support/finger.h"

namespace menu_test {

using runctl_test::Launch;
using runctl_test::Stored;

inline const std::string kMenuUI = "Canvas/UIMenu/MenuUI";
inline const std::string kLevelGuide = "Canvas/UIManager/GuideLevel";
inline const std::string kDarkGuide = "Canvas/UIManager/GuideEndless";
inline const std::string kWingmen = "Canvas/UIManager/WingManUI";

inline game::UIMenu* Menu() { return game::UtilsCtrl::Instance->uiMenuObj->GetComponent<game::UIMenu>(); }

// The start-button variants on show, by name.
inline std::vector<std::string> ShownVariants() {
  std::vector<std::string> shown;
  for (const auto& b : Menu()->modeBtns)
    if (b->activeSelf()) shown.push_back(b->name);
  return shown;
}

inline std::string TextAt(const std::string& path) {
  engine::GameObject* go = engine::Find(path);
  const auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<no text at " + path + ">";
}

// Presses the button at `path` through the hit test (false when it is not on show).
inline bool Tap(Launch& run, const std::string& path) {
  testsupport::Finger finger(*run.game);
  return finger.Tap(path);
}

}  // namespace menu_test
