#pragma once
// A diamond turning about its own up axis at 250 degrees a second.
#include "engine/behaviour.h"

namespace game {

class DiamadRoate : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Update() override;

  static constexpr float kDegreesPerSecond = 250;
};

}  // namespace game
