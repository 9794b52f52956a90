#pragma once
// The drop zone under the road. A block ("Enemy" or "CubeBarrier") that falls
// into it during a live run is counted once: the day's block counter, the
// level's counters and score (normal mode), the skill energy (normal and dark
// mode) or the super-mode score, and it is made inactive. A coin is made
// inactive. Other objects pass through.
#include "engine/behaviour.h"

namespace game {

class DestroyGame : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
