#pragma once
// The boss fight's display and the keeper of the player's health in a fight.
// So far the player's bar and portrait that the run start fills; the boss
// fights complete the class.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class HpManager : public engine::Behaviour {
 public:
  static engine::Instance<HpManager> _instance;

  engine::Ref<engine::GameObject> PLayerHpImage;  // the player's bar: background, child 0 fill, its child 0 trailing fill
  float totalHP = 0;       // the player's health in the fight
  float BloodsStage = 0;   // the player's full health
  engine::Ref<engine::Image> hpBg;
  engine::Ref<engine::Image> hpCurrent;
  engine::Ref<engine::Image> hpGradient;
  engine::Ref<engine::Image> Head;  // the player's portrait

  template <class V> void Fields(V& v) {
    v("PLayerHpImage", PLayerHpImage);
    v("totalHP", totalHP);
    v("BloodsStage", BloodsStage);
    v("hpBg", hpBg);
    v("hpCurrent", hpCurrent);
    v("hpGradient", hpGradient);
    v("Head", Head);
  }

  void Awake() override { _instance = this; }

  // --- game/ui (the revival refills the health and asks for the bar) ---
  // So far nothing moves: the boss fights complete the bar.
  void UpdateUI() {}
  // --- end game/ui ---
};

}  // namespace game
