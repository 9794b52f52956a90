#pragma once
// The rising platform on the first child of a platform segment.
// So far its length, which the segment's streaming reads; the rising
// platform completes the class.
#include "engine/behaviour.h"

namespace game {

class DynamicStage : public engine::Behaviour {
 public:
  float showDistance = 0;  // the player distance at which the platform rises
  float Length = 0;        // the platform's length along z, from its own mesh bounds

  template <class V> void Fields(V& v) { v("showDistance", showDistance); }

  // Measured when the platform is created, so that the segment's streaming,
  // which reads it on its first update, always finds it.
  void Awake() override;
};

}  // namespace game
