#pragma once
// A constant spin of its own transform about its forward axis: 90 degrees a
// second for Ni, 120 degrees a second the other way for Shun.
#include "engine/behaviour.h"
#include "game/ui/RotateTypes.h"

namespace game {

class UIRotate : public engine::Behaviour {
 public:
  RotateTypes rotates = RotateTypes::Ni;

  template <class V> void Fields(V& v) { v("rotates", rotates); }

  void Update() override;

  static constexpr float kNiSpeed = 90;      // degrees a second
  static constexpr float kShunSpeed = -120;  // degrees a second
};

}  // namespace game
