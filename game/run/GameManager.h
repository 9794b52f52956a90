#pragma once
// The run controller of the game scene. So far what the run's services read:
// the selected character's skill component and the parent of the money
// piles. The run controller's own work completes the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

class GameManager : public engine::Behaviour {
 public:
  static engine::Instance<GameManager> _instance;

  engine::Ref<PlayerSkill> playerskill;  // the run's character's skill component (empty until a run sets it)

  engine::Ref<engine::GameObject> PigParent;  // parent of every money pile; hidden when a boss arrives

  template <class V> void Fields(V& v) {
    v("playerskill", playerskill);
    v("PigParent", PigParent);
  }

  void Awake() override { _instance = this; }
};

}  // namespace game
