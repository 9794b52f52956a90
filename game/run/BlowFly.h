#pragma once
// The lifter a projectile leaves where it broke a coin block: for half a
// second every block it touches is thrown up and forward.
#include "engine/behaviour.h"

namespace game {

class BlowFly : public engine::Behaviour {
 public:
  float times = 0;  // seconds since it appeared

  template <class V> void Fields(V& v) { v("times", times); }

  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  static constexpr float kLifeSeconds = 0.5f;
  static constexpr float kThrow = 65;  // the thrown velocity is (0, 1, 0.9) times this
};

}  // namespace game
