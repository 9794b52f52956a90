#pragma once
// The money bar: coins (big-number text), diamonds (the data store's stones)
// and revive hearts. A refresh sets the label and, unless the label is
// already punching, scales it to 1.3 in 0.2 s and back to 1 in 0.3 s.
// So far the three refreshers the currency operations call; the bar's video
// offers complete the class.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UIMoney : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> stonesText;
  engine::Ref<engine::Text> lifeText;

  template <class V> void Fields(V& v) {
    v("coinsText", coinsText);
    v("stonesText", stonesText);
    v("lifeText", lifeText);
  }

  void Start() override;

  void RefreshCoins();
  void RefreshStones();  // outside a run also the character shop's dots
  void RefreshLife();

  static constexpr float kPunchScale = 1.3f;
  static constexpr float kPunchUp = 0.2f;
  static constexpr float kPunchDown = 0.3f;
};

}  // namespace game
