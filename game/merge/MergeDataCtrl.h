#pragma once
// The merge board's clocks and boosts (nothing of it is stored). So far the
// played seconds that offline income subtracts; the board's clocks complete
// the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class MergeDataCtrl : public engine::Behaviour {
 public:
  static engine::Instance<MergeDataCtrl> Instance;

  // Seconds the board's tick has run since offline income was last collected.
  float gamePassedSeconds = 0;

  template <class V> void Fields(V& v) { v("gamePassedSeconds", gamePassedSeconds); }

  void Awake() override { Instance = this; }
};

}  // namespace game
