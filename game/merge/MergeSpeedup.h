#pragma once
// The speed-up pop-up. So far its refresh when the limited offer begins or
// ends (nothing to refresh until the pop-up shows); the speed-up pop-up
// completes the class.
#include "engine/behaviour.h"

namespace game {

class MergeSpeedup : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void RefreshUI() {}
};

}  // namespace game
