#pragma once
// The player rig's controller (the rig is the object "PLayerNow(Clone)",
// tagged "PlayerReal"). So far what the road reads of it (the boss arrival,
// the YuJing boss's number, the segments' parent) and the track reset; the
// player controller completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

class CarMove : public engine::Behaviour {
 public:
  static engine::Instance<CarMove> _instance;

  int YuJingBossNum = 7;     // the YuJing boss in the numbering of the stored BossTypeNum
  bool isBossBired = false;  // the level's boss has arrived
  engine::Ref<engine::GameObject> LibParents;  // the scene object "LibParents"

  template <class V> void Fields(V& v) { v("LibParents", LibParents); }

  void Awake() override;

  // --- game/run/CarMove_libs.cpp: the track reset ---
  // Returns every segment under LibParents at once: the destroy list's
  // copies are destroyed, every other copy is reset and made free.
  void RecycleLibs();
  // --- end game/run/CarMove_libs.cpp ---
};

}  // namespace game
