#pragma once
// The lucky-bag blast a bomb leaves behind. For one second every lucky bag
// it touches turns into coins and skill energy, and a glass wall it touches
// shatters; then it goes.
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class FuDaiBoom : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

  engine::Routine DestroySelf();

  static constexpr float kLifeSeconds = 1;
  static constexpr int kBagCoins = 3;
  static constexpr int kBigBagCoins = 8;

  // A bag broken: energy, coins to the run and the wallet, the statistic,
  // the coin display, sound, effect; the bag goes. (Telekinesis breaks bags so too.)
  static void Bag(engine::GameObject* bag, int coins);
  // Special glass shattered, with the push on "Water".
  static void Glass(engine::GameObject* wall);
};

}  // namespace game
