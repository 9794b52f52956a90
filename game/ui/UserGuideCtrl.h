#pragma once
// The new-user guide of the menu and the merge board. So far its step
// number, which the guided operations advance (the merge board's quick buys
// and merges), and the board objects it lifts; the guide itself (mask,
// hands, tips, the step table and its resume rules) completes the class.
#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class UserGuideCtrl : public engine::Behaviour {
 public:
  static engine::Instance<UserGuideCtrl> Instance;

  engine::Ref<engine::Transform> QuickBuy, QuickBuyParent;  // the board's quick-buy button and its parent
  engine::Ref<engine::Transform> MergeItemParent;           // the normal parent of the tiles
  engine::Ref<engine::Transform> MergePos1, MergePos2, MergePosParent;  // slots 1 and 2 and their parent
  engine::Ref<engine::Transform> GetNewChar, GetNewCharParent;  // the new-level pop-up's double button, its parent

  template <class V> void Fields(V& v) {
    v("QuickBuy", QuickBuy); v("QuickBuyParent", QuickBuyParent); v("MergeItemParent", MergeItemParent);
    v("MergePos1", MergePos1); v("MergePos2", MergePos2); v("MergePosParent", MergePosParent);
    v("GetNewChar", GetNewChar); v("GetNewCharParent", GetNewCharParent);
  }

  void Awake() override { Instance = this; }

  // Called by the board when it is created; nothing to draw yet.
  void StartUserGuide() {}
  // One step on, stored; the step after 10 ends the guide for good. Nothing
  // once the guide is done.
  void SetUserGuideStep();
};

}  // namespace game
