#pragma once
// The flying dropper on the first child of segment 181. So far its flight
// values, of which the builders read FlyDistance as the segment's length;
// the flying dropper completes the class.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class FallObsController : public engine::Behaviour {
 public:
  float FlyTime = 0;         // seconds of one flight
  int FlyDistance = 0;       // how far it flies along z; the segment's length for the builders
  int showDistance = 150;    // the player distance that starts the flight
  engine::Ref<engine::Transform> fallPoint;  // where blocks are released
  float boardHalfWidth = 6;  // half the road's width

  template <class V> void Fields(V& v) {
    v("FlyTime", FlyTime);
    v("FlyDistance", FlyDistance);
    v("showDistance", showDistance);
    v("fallPoint", fallPoint);
    v("boardHalfWidth", boardHalfWidth);
  }
};

}  // namespace game
