#pragma once
// The super-mode controller (on the scene object "SuperManager").
// So far the flag its run start raises, the calls of the run controller (run
// start, landscapes) with the landscapes' resting places, and the two calls
// of a passed super segment, all of which do nothing yet; the super mode
// completes the class.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace game {

class SuperUIMsg : public engine::Behaviour {
 public:
  static engine::Instance<SuperUIMsg> instance;

  bool isStartSuperGame = false;
  std::vector<engine::Ref<engine::GameObject>> landScapes;  // the super-mode landscape objects
  engine::Vector3 NoUpLandScapes1{0, 0, 0};  // resting positions of the first three
  engine::Vector3 NoUpLandScapes2{0, 0, 0};
  engine::Vector3 NoUpLandScapes3{0, 0, 0};

  template <class V> void Fields(V& v) { v("isStartSuperGame", isStartSuperGame); }

  void Awake() override { instance = this; }

  // Places the next super segment (at the moment one is passed).
  void dynamicCreateLib() {}
  // A passed super segment, 5 s after the pass; never reused.
  void SuperRebackLib(engine::GameObject* lib) { (void)lib; }

  // The super run's start, once per scene load.
  void GameStart() {}
  // The super landscapes: destroyed and built again, or destroyed.
  void ChoseLandScape() {}
  void DesotryLandScape() {}
};

}  // namespace game
