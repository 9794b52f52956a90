#pragma once
// The per-block behaviour of a road block. So far its size class, which the
// block's death effect reads, and its hit flags; the road objects complete
// the class.
#include "engine/behaviour.h"
#include "game/run/SmallLibType.h"

namespace game {

class SpecialPrefabLib : public engine::Behaviour {
 public:
  SmallLibType ModeType = SmallLibType::Normal;
  bool isPlayerAudio = false;  // a projectile has hit the block
  bool isHit = false;
  bool isUseRig = false;       // the block is non-kinematic while set

  template <class V> void Fields(V& v) {
    v("ModeType", ModeType);
    v("isPlayerAudio", isPlayerAudio);
    v("isHit", isHit);
    v("isUseRig", isUseRig);
  }
};

}  // namespace game
