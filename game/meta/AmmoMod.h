#pragma once
// The menu's weapon showcase. So far the weapon it is asked to show (a
// weapon row index); the weapon screens complete the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class AmmoMod : public engine::Behaviour {
 public:
  static engine::Instance<AmmoMod> Instance;

  int shownAmmo = -1;  // the row index last asked for

  template <class V> void Fields(V&) {}

  void Awake() override { Instance = this; }

  void ShowAmmo(int id) { shownAmmo = id; }
};

}  // namespace game
