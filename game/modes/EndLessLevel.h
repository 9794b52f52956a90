#pragma once
// The dark-mode controller (on "EndLessManager", tagged "EndLessLevelControl").
// So far the flag its run start raises and the two calls of a recycled dark
// segment, which do nothing; the dark mode completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"

namespace game {

class EndLessLevel : public engine::Behaviour {
 public:
  static engine::Instance<EndLessLevel> Instance;

  bool isStartEndLessGame = false;

  template <class V> void Fields(V& v) { v("isStartEndLessGame", isStartEndLessGame); }

  void Awake() override { Instance = this; }

  // A passed dark segment back into the dark builder's own pool.
  void RebackLib(engine::GameObject* lib) { (void)lib; }
  // Places the next dark segment.
  void dynamicCreateLib() {}
};

}  // namespace game
