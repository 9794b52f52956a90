#pragma once
// The super-mode controller (on the scene object "SuperManager").
// So far the flag its run start raises and the two calls of a passed super
// segment, which do nothing; the super mode completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"

namespace game {

class SuperUIMsg : public engine::Behaviour {
 public:
  static engine::Instance<SuperUIMsg> instance;

  bool isStartSuperGame = false;

  template <class V> void Fields(V& v) { v("isStartSuperGame", isStartSuperGame); }

  void Awake() override { instance = this; }

  // Places the next super segment (at the moment one is passed).
  void dynamicCreateLib() {}
  // A passed super segment, 5 s after the pass; never reused.
  void SuperRebackLib(engine::GameObject* lib) { (void)lib; }
};

}  // namespace game
