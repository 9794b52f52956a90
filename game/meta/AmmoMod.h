#pragma once
// The menu's weapon showcase. So far the weapon it is asked to show (a
// weapon row index) and its hiding at a run start; the weapon screens
// complete the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

class AmmoMod : public engine::Behaviour {
 public:
  static engine::Instance<AmmoMod> Instance;

  engine::Ref<engine::GameObject> weapons;  // parent of the showcase's weapon models
  int shownAmmo = -1;  // the row index last asked for

  template <class V> void Fields(V& v) { v("weapons", weapons); }

  void Awake() override { Instance = this; }

  void ShowAmmo(int id) { shownAmmo = id; }
  void HideAmmo() {
    if (weapons) weapons->SetActive(false);
  }
};

}  // namespace game
