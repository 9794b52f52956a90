#pragma once
// The numbers of the end-of-run screens. So far what the death flow sets
// (the distance still to go and the lose text of a boss stage) and the road
// of the plane-boss finale, which the scenery switches on; the results screen
// completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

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
  }

  void Awake() override { _instance = this; }

  // The distance count of the failure display (nothing counts yet).
  void showEndAnimator() {}
};

}  // namespace game
