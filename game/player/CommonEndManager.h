#pragma once
// The finale of a won level. So far the road of the plane-boss finale, which
// the scenery switches on; the player controller completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

class CommonEndManager : public engine::Behaviour {
 public:
  static engine::Instance<CommonEndManager> _instance;

  engine::Ref<engine::GameObject> BossdiejiaRoad;  // the plane-boss finale's road, inactive until laid

  template <class V> void Fields(V& v) { v("BossdiejiaRoad", BossdiejiaRoad); }

  void Awake() override { _instance = this; }
};

}  // namespace game
