#pragma once
// A coin turning about its own up axis at 360 degrees a second.
#include "engine/behaviour.h"

namespace game {

class MoneyRotate : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Update() override;

  static constexpr float kDegreesPerSecond = 360;
};

}  // namespace game
