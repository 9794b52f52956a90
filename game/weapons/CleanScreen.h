#pragma once
// The screen-clearing ultimate. So far the cancel of its invincibility timer
// that other invincible phases call; the ultimate completes the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class CleanScreen : public engine::Behaviour {
 public:
  static engine::Instance<CleanScreen> _instance;

  template <class V> void Fields(V&) {}

  void Awake() override { _instance = this; }

  // Stops the timer that would end the blast's invincibility ("RecoverNormal").
  void CloseCleanInv() { StopRoutine("RecoverNormal"); }
};

}  // namespace game
