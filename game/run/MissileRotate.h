#pragma once
// The spinning body of a missile or a plane: once started it turns about its
// own back axis for good.
#include "engine/behaviour.h"

namespace game {

class MissileRotate : public engine::Behaviour {
 public:
  bool isRotate = false;
  float RotateSpeed = 0;  // degrees per second
  bool isRun = false;     // not used

  template <class V> void Fields(V& v) {
    v("isRotate", isRotate);
    v("RotateSpeed", RotateSpeed);
    v("isRun", isRun);
  }

  void Update() override;
};

}  // namespace game
