#pragma once
// A pooled floating number (a damage number of the template pool): it rises
// and fades, then hides itself, which hands it back to the pool. So far the
// animation the run controller's damage number uses; the effects complete
// the class.
#include "engine/behaviour.h"

namespace game {

class EffectPool : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  // Alpha 1 and scale 0.5, then up 150 on the screen while fading to alpha 0,
  // both in 0.5 s; hidden afterwards.
  void Move();

  static constexpr float kRise = 150.0f;
  static constexpr float kDuration = 0.5f;
};

}  // namespace game
