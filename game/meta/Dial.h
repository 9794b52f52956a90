#pragma once
// The prize wheel. So far its opening after a run, which shows the wheel's
// object; the prize wheel completes the class.
#include "engine/behaviour.h"

namespace game {

class Dial : public engine::Behaviour {
 public:
  int shownAfterRun = 0;  // how often ShowDial opened the wheel in this scene

  template <class V> void Fields(V&) {}

  // Opens the wheel at the end of a run.
  void ShowDial();
};

}  // namespace game
