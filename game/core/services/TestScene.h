#pragma once
// The development-mode switch of the game scene: with `testtype` = test the
// scene spawns its own player rig when it starts, and the pool makes its
// overflow copies from "Prefabs/Green12". The game as played has Notest.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

enum class Testtype : int { Notest = 0, test = 1 };

class TestScene : public engine::Behaviour {
 public:
  static engine::Instance<TestScene> _instance;  // the last one created wins

  Testtype testtype = Testtype::Notest;

  template <class V> void Fields(V& v) { v("testtype", testtype); }

  void Awake() override { _instance = this; }
  void Start() override;

  // Whether the live switch is on (false without one).
  static bool IsTestMode() { return _instance && _instance->testtype == Testtype::test; }
};

}  // namespace game
