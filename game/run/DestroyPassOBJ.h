#pragma once
// A trigger that takes blocks out of play without counting them: in normal
// mode an "Enemy" block, in every mode a "CubeBarrier" block is made
// inactive. The game scene puts two beside the road, beyond the drop zone,
// for blocks that a blast throws clear of the road.
#include "engine/behaviour.h"

namespace game {

class DestroyPassOBJ : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
