#pragma once
// The hit points of a coin block ("BlowFly"); projectiles, explosions and
// bosses read and change them.
#include "engine/behaviour.h"

namespace game {

class MoneyLib : public engine::Behaviour {
 public:
  float MoneyHp = 10;

  template <class V> void Fields(V& v) { v("MoneyHp", MoneyHp); }

  void Awake() override { MoneyHp = kStartHp; }

  static constexpr float kStartHp = 10;
};

}  // namespace game
