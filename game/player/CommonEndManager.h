#pragma once
// The numbers of the end-of-run screens. So far what the death flow sets
// (the distance still to go and the lose text of a boss stage) and the road
// of the plane-boss finale, which the scenery switches on; the results screen
// completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class CommonEndManager : public engine::Behaviour {
 public:
  static engine::Instance<CommonEndManager> _instance;

  engine::Ref<engine::GameObject> BossdiejiaRoad;  // the plane-boss finale's road, inactive until laid
  float QianJinDistance = 0;                      // the distance the revive panel's slider counts
  engine::Ref<engine::GameObject> ValueLoseText;  // shown when a boss stage is lost

  template <class V> void Fields(V& v) {
    v("BossdiejiaRoad", BossdiejiaRoad);
    v("QianJinDistance", QianJinDistance);
    v("ValueLoseText", ValueLoseText);
    v("Money", Money);
  }

  void Awake() override { _instance = this; }

  // The distance count of the failure display (nothing counts yet).
  void showEndAnimator() {}

  // --- game/ui (what the revive panel and the skip-level grant use) ---
  // So far the coin label and a slider that does not move; the results
  // screen completes them.
  engine::Ref<engine::Text> Money;  // the settlement's coin label
  void ShowDistanceSlider() {}
  // --- end game/ui ---
};

}  // namespace game
