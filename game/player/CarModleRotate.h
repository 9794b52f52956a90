#pragma once
// A turntable: turns its object about the up axis at RotateSpeed degrees per second.
#include "engine/behaviour.h"

namespace game {

class CarModleRotate : public engine::Behaviour {
 public:
  float RotateSpeed = 0;

  template <class V> void Fields(V& v) { v("RotateSpeed", RotateSpeed); }
  void Update() override;
};

}  // namespace game
