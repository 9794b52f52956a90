#pragma once
// The player rig's controller (the rig is the object "PLayerNow(Clone)",
// tagged "PlayerReal"). So far what the road reads of it (the boss arrival,
// the boss numbers, the segments' parent) and the track reset; the
// player controller completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

class CarMove : public engine::Behaviour {
 public:
  static engine::Instance<CarMove> _instance;

  // The bosses in the numbering of the stored BossTypeNum (the tank's is a scene value).
  int TankNum = 0;
  int GoldPigNum = 1;
  int TuZiNum = 2;
  int PLBPLaneNum = 3;
  int BluePLaneNum = 4;
  int TuZiSuperNum = 5;
  int MonkeyBossNum = 6;
  int YuJingBossNum = 7;
  bool isBossBired = false;  // the level's boss has arrived
  engine::Ref<engine::GameObject> LibParents;  // the scene object "LibParents"

  template <class V> void Fields(V& v) {
    v("LibParents", LibParents);
    v("TankNum", TankNum);
  }

  void Awake() override;

  // --- game/run/CarMove_libs.cpp: the track reset ---
  // Returns every segment under LibParents at once: the destroy list's
  // copies are destroyed, every other copy is reset and made free.
  void RecycleLibs();
  // --- end game/run/CarMove_libs.cpp ---
};

}  // namespace game
