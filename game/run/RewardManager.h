#pragma once
// The boss and reward level builder of the game scene.
// So far the streaming entry point the segments of a boss or reward level
// call, which places nothing; the boss and reward builder completes the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class RewardManager : public engine::Behaviour {
 public:
  static engine::Instance<RewardManager> _instance;

  template <class V> void Fields(V&) {}

  void Awake() override { _instance = this; }

  // The next segment of the boss or reward level.
  void dynamicCreateLib() {}
};

}  // namespace game
