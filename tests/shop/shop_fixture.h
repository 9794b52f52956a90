#pragma once
// The shop's tests: the real game launched (the run controller's Launch) on
// a data folder holding the stored values a case needs, as a player past the
// new-user guide; the screens' objects read
// from the scene, buttons pressed through the hit test by path, what the
// store holds and the SDK log.
//
// Content (scripts/make_tables.py): row 0 (secondId 1) the free character,
// rows 2 and 11 (secondIds 3, 12) the stone set, row 12 (secondId 49) a video
// character of three videos, rows 10 and 13 (secondIds 11, 13) the wheel's set.
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/meta/AmmoSelection.h"
#include "game/meta/Dial.h"
#include "game/meta/UICharacterList.h"
#include "game/meta/UIDrops.h"
#include "game/meta/UITrial.h"
#include "tests/runctl/runctl_fixture.h"
#include "tests/support/finger.h"

namespace shop_test {

using runctl_test::Stored;
using runctl_test::StoredTexts;

inline const std::string kShop = "Canvas/UIMenu/UICharacterList";
inline const std::string kAmmo = "Canvas/UIMenu/AmmoSelection";
inline const std::string kDial = "Canvas/UIMenu/Dial";
inline const std::string kTrial = "Canvas/UIMenu/UITrial";
inline const std::string kDrops = "Canvas/UIMenu/UIDrops";
inline const std::string kToast = "Canvas/AllUIspecial/Msg/MsgText";

// An item path of the shop's list: "ScrollAchi", "Character49" -> .../ScrollAchi/Content/Character49.
inline std::string ItemPath(const std::string& list, int secondId) {
  return kShop + "/" + list + "/Content/Character" + std::to_string(secondId);
}

class ShopGame : public runctl_test::Launch {
 public:
  explicit ShopGame(const Stored& stored = {}, testsupport::TestGameOptions o = {}, const StoredTexts& texts = {})
      : Launch(stored, o, texts) {}

  game::UtilsCtrl& utils() const { return *game::UtilsCtrl::Instance; }
  game::UICharacterList& shop() const { return *Component<game::UICharacterList>(kShop); }
  game::AmmoSelection& ammo() const { return *Component<game::AmmoSelection>(kAmmo); }
  game::Dial& dial() const { return *Component<game::Dial>(kDial); }
  game::UITrial& trial() const { return *Component<game::UITrial>(kTrial); }
  game::UIDrops& drops() const { return *Component<game::UIDrops>(kDrops); }

  // A tap through the hit test, then a frame; false when the object is not on show.
  bool Tap(const std::string& path) {
    testsupport::Finger finger(*game);
    const bool found = finger.Tap(path);
    Frames(1);
    return found;
  }
  // Opens the shop from the menu and lets its list build.
  bool OpenShop() {
    const bool ok = Tap("Exchange");
    Frames(6);
    return ok;
  }
  void VideoFrames() { Frames(12); }  // a video without delay ends within these
  // The next launch on the same data folder (the store saved as at a quit), up to the menu.
  bool Relaunch() {
    game->Relaunch();
    const bool up = game->world().LoadSceneNow(0) && game->RunUntilScene(2, 20);
    Frames(3);
    return up;
  }

  // The object at `path`, active or not (the screens start hidden): a root
  // found by name (active), the rest by the transforms' names.
  static engine::GameObject* Object(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  static T* Component(const std::string& path) {
    engine::GameObject* go = Object(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  static bool Shown(const std::string& path) {
    engine::GameObject* go = Object(path);
    return go && go->activeInHierarchy();
  }
  static std::string TextOf(const std::string& path) {
    auto* t = Component<engine::Text>(path);
    return t ? t->text : std::string();
  }
  int Pref(const std::string& key, int def = -99999) const { return engine::Prefs::GetInt(key, def); }
  bool HasStored(const std::string& key) const { return engine::Prefs::HasKey(key); }
  // The placements of the videos asked for, in order.
  std::vector<std::string> Placements() const {
    std::vector<std::string> out;
    for (const auto& c : game->SdkCalls("ShowRewardAd"))
      if (!c.args.empty()) out.push_back(c.args[0]);
    return out;
  }
  // The events of that name, each as its parameters' JSON text.
  std::vector<std::string> EventParams(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& c : Events(name))
      if (c.args.size() > 1) out.push_back(c.args[1]);
    return out;
  }
};

}  // namespace shop_test
