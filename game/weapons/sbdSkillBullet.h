#pragma once
// The skill shell of model body_mod_37: made (not pooled) by the player's
// firer while that model fires with a skill effect active, it lives 4 s and
// hangs 50 ahead of the running player (outside a boss fight) while its
// height tweens play. When it meets the road it shows the "sbd" effect and
// blasts the road's blocks around it, then stops colliding solidly.
#include "engine/behaviour.h"

namespace game {

class sbdSkillBullet : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  static constexpr float kLifetime = 4;
};

}  // namespace game
