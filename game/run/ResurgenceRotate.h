#pragma once
// A decoration turning about its own forward axis at 65 degrees a second.
#include "engine/behaviour.h"

namespace game {

class ResurgenceRotate : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Update() override;

  static constexpr float kDegreesPerSecond = 65;
};

}  // namespace game
