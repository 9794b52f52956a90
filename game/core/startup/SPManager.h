#pragma once
// The splash screen: waits 1 s of game time, then opens the loading screen
// (build index 1) in place of the splash.
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace game {

class SPManager : public engine::Behaviour {
 public:
  void Start() override;

 private:
  engine::Routine WaitAndLoad();
};

}  // namespace game
