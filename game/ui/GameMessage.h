#pragma once
// The holder of the legacy task counters: the legacy task board fills the
// nine counters from their keys and reads them. It sits in the loading scene
// and survives scene loads from its first frame on. The first one keeps
// _instance; a later one removes itself (the component only), so the
// counters never split over two holders.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class GameMessage : public engine::Behaviour {
 public:
  static engine::Instance<GameMessage> _instance;

  int Levelid = 0;
  int Finish_LevelNum = 0;
  int NoFinish_LevelNum = 0;
  int Break_HP_BarrierNum = 0;
  int Break_BarrierNum = 0;
  int Break_BoomNum = 0;
  int Unlock_GunNum = 0;
  int Unlock_ManNum = 0;
  int Unlock_ActionNum = 0;
  int All_LoginNum = 0;
  int ManValue = 0;
  int GunValue = 0;

  template <class V> void Fields(V&) {}

  void Awake() override;
  // Survives scene loads.
  void Start() override;
};

}  // namespace game
