#pragma once
// An item dropped by a gold box: it grows to its size by its tag, flies to
// the run controller's target ObjNum (1 BoxTarget, 2 BoxTarget_Two) by at
// most 2 units a frame, and goes once the player has reached the end
// position. The booking operations count the item where it is read later:
// the stored ticket counts, or the run controller's counters of this run.
#include "engine/behaviour.h"

namespace game {

class ObjMove : public engine::Behaviour {
 public:
  int ObjNum = 0;  // the target to fly to, copied from the box's Num

  template <class V> void Fields(V& v) { v("ObjNum", ObjNum); }

  void Start() override;
  void Update() override;

  // Stored counts (flushed at once).
  static void ChaoJiEvent();
  static void HeiYeEvent();
  static void ShiYongEvent();
  // The run controller's counters.
  static void JinBiEvent();
  static void ZuanShiEvent();
  static void TenMultipleEvent();
  static void FiveMultipleEvent();
  static void ZhuanPanEvent();

  static constexpr float kStep = 2;        // units a frame
  static constexpr float kGrowSeconds = 1;
};

}  // namespace game
