#pragma once
// A hole in the road of a boss fight; the player controller knows it by its
// object name "Dong". It keeps its own object active.
#include "engine/behaviour.h"

namespace game {

class Dong : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Update() override;
};

}  // namespace game
