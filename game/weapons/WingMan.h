#pragma once
// A wingman. So far the fields its spawner sets and the flags and death
// effects the player touches at the finish, at death and when running
// resumes; the wingmen complete the class.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "game/weapons/WingmanMoveType.h"

namespace game {

class WingMan : public engine::Behaviour {
 public:
  WingmanMoveType MoveType = WingmanMoveType::FollowMove;
  bool isFollowPLayer = false;  // flying to its slot
  int LeftOrRight = 0;          // 0 the first slot (or the orbit slot), 1 the second
  bool GameIsSuccess = false;   // the level is won
  bool isArriveMove = false;    // has reached its slot and moves with the player
  std::vector<engine::Ref<engine::GameObject>> deadeff;  // its death effects

  template <class V> void Fields(V& v) {
    v("MoveType", MoveType);
    v("isFollowPLayer", isFollowPLayer);
    v("LeftOrRight", LeftOrRight);
    v("deadeff", deadeff);
  }
};

}  // namespace game
