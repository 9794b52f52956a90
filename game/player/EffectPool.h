#pragma once
// The lifetime of a pooled effect or popup: it hides itself once it has been
// shown longer than DestroyBulletTime, which hands it back to the template
// pool. A Prolife effect leaves a blue effect behind (not in the dark mode).
// Move animates a floating damage number.
#include "engine/behaviour.h"

namespace game {

enum class effType : int { common = 0, Prolife = 1 };

class EffectPool : public engine::Behaviour {
 public:
  ::game::effType effType = ::game::effType::common;
  float times = 0;                // seconds since it was last shown
  float DestroyBulletTime = 0.1f;  // its lifetime

  template <class V> void Fields(V& v) {
    v("effType", effType);
    v("DestroyBulletTime", DestroyBulletTime);
  }

  void Update() override;
  // The floating number: opaque, half size, up 150 while fading out, in 0.5 s.
  void Move();
};

}  // namespace game
