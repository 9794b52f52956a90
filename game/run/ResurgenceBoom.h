#pragma once
// The revive blast: on its first frame it blasts the blocks around it away,
// then it goes.
#include "engine/behaviour.h"

namespace game {

class ResurgenceBoom : public engine::Behaviour {
 public:
  float radius = 0;
  float power = 0;

  template <class V> void Fields(V& v) {
    v("radius", radius);
    v("power", power);
  }

  void Start() override;

  static constexpr float kUpwards = 10;
};

}  // namespace game
