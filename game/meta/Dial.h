#pragma once
// The prize wheel. So far its opening after a run, which shows the wheel's
// object; the prize wheel completes the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class Dial : public engine::Behaviour {
 public:
  int shownAfterRun = 0;  // how often ShowDial opened the wheel in this scene

  template <class V> void Fields(V&) {}

  // Opens the wheel at the end of a run.
  void ShowDial();

  // --- what the main view's wheel button needs (least) ---
  // So far the instance and a spin-limit refresh that has nothing to refresh;
  // the prize wheel completes them.
  static engine::Instance<Dial> Instance;
  void Awake() override { Instance = this; }
  void UpdateUI() {}
  // --- end of the main view's needs ---
};

}  // namespace game
