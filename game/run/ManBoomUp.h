#pragma once
// The player blast: GameOverMenFly (bound in the scene) blasts the blocks
// around it away. The last one created registers itself.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class ManBoomUp : public engine::Behaviour {
 public:
  static engine::Instance<ManBoomUp> _instance;

  float power = 0;
  float radius = 0;

  template <class V> void Fields(V& v) {
    v("power", power);
    v("radius", radius);
  }
  template <class V> static void Methods(V& v) { v("GameOverMenFly", &ManBoomUp::GameOverMenFly); }

  void Awake() override { _instance = this; }

  void GameOverMenFly();

  static constexpr float kUpwards = 10;
};

}  // namespace game
