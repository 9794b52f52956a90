#pragma once
// The coin-gain label beside the money bar's coins: "+" and the coins just
// collected, rising from startPos to endPos's height and fading to endColor
// over 2 s. A new call starts over from the start position; the running
// tweens are left to run out.
#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class CoinAddScirpt : public engine::Behaviour {
 public:
  static engine::Instance<CoinAddScirpt> Instance;

  engine::Ref<engine::Text> AddShowText;
  engine::Vector2 startPos{78, -110};  // anchored start position
  engine::Vector2 endPos{78, -65};     // its y is where the label rises to
  engine::Color defaultColor;
  engine::Color endColor;

  template <class V> void Fields(V& v) {
    v("AddShowText", AddShowText); v("startPos", startPos); v("endPos", endPos);
    v("defaultColor", defaultColor); v("endColor", endColor);
  }

  void Awake() override { Instance = this; }

  void Show(const mpz_class& n);

  static constexpr float kSeconds = 2.0f;
};

}  // namespace game
