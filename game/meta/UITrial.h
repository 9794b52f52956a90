#pragma once
// The trial offer: a locked character to try for a run. So far ShowTrail,
// which the reward pop-up's chain asks when no character unlock is due,
// only logs and counts; the trial offer's screen completes the class.
#include "engine/behaviour.h"

namespace game {

class UITrial : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  // Decides whether to offer a trial and shows the pop-up.
  void ShowTrail();
  int showTrailCount = 0;  // times the offer was asked (what callers can observe so far)
};

}  // namespace game
