#pragma once
// A blast of the finish's scenery that carries its values and does nothing.
#include "engine/behaviour.h"

namespace game {

class EndBoom : public engine::Behaviour {
 public:
  float power = 0;
  float radius = 0;

  template <class V> void Fields(V& v) {
    v("power", power);
    v("radius", radius);
  }
};

}  // namespace game
