#pragma once
// The merge shop. So far the refresh of a buff card after a purchase, which
// the board passes on (and nothing to refresh yet); the shop completes the
// class.
#include "engine/behaviour.h"

namespace game {

class MergeStore : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void UnlockBuff(int buffIdx, int buffType);
};

}  // namespace game
