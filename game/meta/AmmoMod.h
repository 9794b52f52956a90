#pragma once
// The menu's weapon showcase: the 3D model of the weapon in use beside the
// menu's character. Child i of `weapons` is the model of weapon row i; one
// of them shows while the showcase is visible. The weapon list and the merge
// board switch it; a run start hides it.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class AmmoMod : public engine::Behaviour {
 public:
  static engine::Instance<AmmoMod> Instance;

  engine::Ref<engine::Transform> weapons;     // parent of the models, child i = weapon row i
  engine::Ref<engine::Transform> currWeapon;  // the model shown (kept while hidden)

  template <class V> void Fields(V& v) { v("weapons", weapons); }

  void Awake() override { Instance = this; }

  // Shows the model of weapon row `selectedAmmo`; a row without a model is
  // logged and leaves the showcase as it was.
  void ShowAmmo(int selectedAmmo);
  void HideAmmo();
};

}  // namespace game
