#pragma once
// The swinging arm of a hammer: it turns about its pivot Cir around the road
// axis, the way num says; its head reverses it at the end stops. It turns as
// a kinematic body, so what the arm and head sweep is knocked away.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class HammerRound : public engine::Behaviour {
 public:
  static engine::Instance<HammerRound> _instance;  // the one created last

  float RoundSpeed = 0;  // degrees per second
  engine::Ref<engine::Transform> Cir;  // the pivot
  bool isRound = false;  // not used
  float num = -1;        // the swing's direction

  template <class V> void Fields(V& v) {
    v("RoundSpeed", RoundSpeed);
    v("Cir", Cir);
    v("isRound", isRound);
    v("num", num);
  }

  void Awake() override { _instance = this; }
  void FixedUpdate() override;
};

}  // namespace game
