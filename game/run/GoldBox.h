#pragma once
// The gold box on a normal level's road. So far the target number its
// builders set; the gold box completes the class.
#include "engine/behaviour.h"

namespace game {

class GoldBox : public engine::Behaviour {
 public:
  int BoxHp = 3;  // hits left before the box opens
  int Num = 0;    // which target the dropped item flies to, 1 or 2

  template <class V> void Fields(V& v) {
    v("BoxHp", BoxHp);
    v("Num", Num);
  }
};

}  // namespace game
