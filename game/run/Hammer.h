#pragma once
// The head of a swinging hammer: the end stops it meets ("HammerLeftRound",
// "HammerRightRound") reverse its own arm (the HammerRound above it), and a
// projectile that flies into it is stopped and goes back to its pool.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "game/run/HammerRound.h"

namespace game {

class Hammer : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // The arm this head swings on; the last arm created when the head is on none.
  HammerRound* Arm() const;

 private:
  engine::Ref<HammerRound> arm_;
};

}  // namespace game
