#pragma once
// A wingman. So far the fields its spawner sets; the wingmen complete the class.
#include "engine/behaviour.h"
#include "game/weapons/WingmanMoveType.h"

namespace game {

class WingMan : public engine::Behaviour {
 public:
  WingmanMoveType MoveType = WingmanMoveType::FollowMove;
  bool isFollowPLayer = false;  // flying to its slot
  int LeftOrRight = 0;          // 0 the first slot (or the orbit slot), 1 the second

  template <class V> void Fields(V& v) {
    v("MoveType", MoveType);
    v("isFollowPLayer", isFollowPLayer);
    v("LeftOrRight", LeftOrRight);
  }
};

}  // namespace game
