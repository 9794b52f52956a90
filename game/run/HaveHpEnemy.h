#pragma once
// A block with visible hit points on boss and reward levels, coloured by its
// hit-point band and paying coins when destroyed. So far the values the boss
// and reward builder sets from the level row; the road objects complete the
// class.
#include "engine/behaviour.h"

namespace game {

class HaveHpEnemy : public engine::Behaviour {
 public:
  float HP = 0;           // remaining hit points
  float reward_gold = 1;  // coins paid when destroyed
  float colorOneMin = 1, colorOneMax = 100;  // the four hit-point bands
  float colorTwoMin = 1, colorTwoMax = 100;
  float colorThreeMin = 1, colorThreeMax = 100;
  float colorFourMin = 1, colorFourMax = 100;

  template <class V> void Fields(V& v) {
    v("HP", HP);
    v("reward_gold", reward_gold);
    v("colorOneMin", colorOneMin); v("colorOneMax", colorOneMax);
    v("colorTwoMin", colorTwoMin); v("colorTwoMax", colorTwoMax);
    v("colorThreeMin", colorThreeMin); v("colorThreeMax", colorThreeMax);
    v("colorFourMin", colorFourMin); v("colorFourMax", colorFourMax);
  }
};

}  // namespace game
