#pragma once
// The weapon stats panel: bars and a combat-power number for one weapon
// level, in the weapon list and in the merge pop-ups. So far the level it is
// asked to show; the weapon screens complete the class (labels, bars, values).
#include "engine/behaviour.h"

namespace game {

class AmmoAttr : public engine::Behaviour {
 public:
  int shownLevel = 0;  // the 1-based weapon level last asked for

  template <class V> void Fields(V&) {}

  void ShowAmmoAttr(int level) { shownLevel = level; }
};

}  // namespace game
