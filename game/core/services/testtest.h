#pragma once
// A decorative wanderer: its child FZ drifts toward a random local point of
// the box [LeftPos, RightPos] x [DownPos, UpPos] at `speed`; once the time
// the trip takes has passed, a new point is picked.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class testtest : public engine::Behaviour {
 public:
  float LeftPos = -12;
  float RightPos = 12;
  float DownPos = -29;
  float UpPos = 27;
  engine::Vector3 RandomPos{0, 0, 0};
  engine::Ref<engine::GameObject> FZ;
  float speed = 5;
  float TimeLength = 0;

  template <class V> void Fields(V& v) {
    v("LeftPos", LeftPos);
    v("RightPos", RightPos);
    v("DownPos", DownPos);
    v("UpPos", UpPos);
    v("RandomPos", RandomPos);
    v("FZ", FZ);
    v("speed", speed);
    v("TimeLength", TimeLength);
  }

  void Start() override;
  void Update() override;

 private:
  engine::Routine Wander();
};

}  // namespace game
