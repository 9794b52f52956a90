#pragma once
// The banana pile the monkey drops: an obstacle that lies on the road where
// it fell until the player has passed it by 10, then goes inactive.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class BossMonkeyBananaLib : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> player;

  template <class V> void Fields(V&) {}

  void Start() override;
  void Update() override;

  static constexpr float kBehindPlayer = 10;
};

}  // namespace game
