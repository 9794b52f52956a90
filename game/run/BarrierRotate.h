#pragma once
// Spins with a sliding barrier once it has started, about the road axis
// (Left_Right) or the cross axis (Front_Back), reversing with the slide.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "game/run/BarrierMove.h"

namespace game {

enum class RotateType : int { Front_Back = 0, Left_Right = 1 };

class BarrierRotate : public engine::Behaviour {
 public:
  static engine::Instance<BarrierRotate> _instance;  // the one created last

  RotateType rotate = RotateType::Front_Back;
  float RotateSpeed = 0;
  engine::Ref<BarrierMove> move;  // the barrier whose start and direction it follows

  template <class V> void Fields(V& v) {
    v("rotate", rotate);
    v("RotateSpeed", RotateSpeed);
    v("move", move);
  }

  void Awake() override { _instance = this; }
  void Update() override;
};

}  // namespace game
