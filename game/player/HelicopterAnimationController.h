#pragma once
// A helicopter model: the rotor (child 1) spins at 720 degrees a second and
// the body banks toward the side it moves to.
#include "engine/behaviour.h"

namespace game {

class HelicopterAnimationController : public engine::Behaviour {
 public:
  float preX = 0;                       // the x of the last frame
  float LeftRightRoateAngle = 15;       // the bank, degrees
  float LeftRightRoateAngleSpeed = 3;   // how fast the bank follows

  template <class V> void Fields(V& v) {
    v("LeftRightRoateAngle", LeftRightRoateAngle);
    v("LeftRightRoateAngleSpeed", LeftRightRoateAngleSpeed);
  }

  void Awake() override;
  void Update() override;

  static constexpr float kRotorSpeed = 720;
};

}  // namespace game
