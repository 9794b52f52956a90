#pragma once
// The hidden administrator panel. So far its two run-wide switches, which
// stay 0 until the panel is first opened; the administrator panel completes
// the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class SuperMode : public engine::Behaviour {
 public:
  static engine::Instance<SuperMode> Instance;

  int Invinicible = 0;  // invincibility: 1 on, -1 off, 0 before the panel was opened
  int Infinite = 0;     // endless skill energy: the same

  template <class V> void Fields(V& v) {
    v("Invinicible", Invinicible);
    v("Infinite", Infinite);
  }

  void Awake() override { Instance = this; }
};

}  // namespace game
