#pragma once
// The scene's wingman roster. So far the templates the run start draws from
// and the choice panel's objects; the wingmen complete the class.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

class WingWanManager : public engine::Behaviour {
 public:
  static engine::Instance<WingWanManager> _instance;

  std::vector<std::string> AllMan;  // the wingman templates: choice number n is AllMan[n - 1]
  engine::Ref<engine::GameObject> WingManUI;    // the wingman choice panel
  engine::Ref<engine::GameObject> WingManHudun;  // the wingmen's shield effect

  template <class V> void Fields(V& v) {
    v("AllMan", AllMan);
    v("WingManUI", WingManUI);
    v("WingManHudun", WingManHudun);
  }

  void Awake() override { _instance = this; }
};

}  // namespace game
