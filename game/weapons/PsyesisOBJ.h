#pragma once
// Telekinesis by contact: a body that lifts road blocks into the air, breaks
// lucky bags and shatters special glass, and goes after its first contact.
// `PsyesisSkill` is its trigger-field twin, which stays.
#include "engine/behaviour.h"
#include "engine/physics.h"

namespace game {

class PsyesisOBJ : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  void OnCollisionEnter(const engine::Collision& c) override;

  // The contact rules of both telekinesis components: `field` is the trigger
  // field (lift to 30, no effect, its own animator), else the body (lift to 15).
  static void Contact(engine::Behaviour& self, engine::GameObject* target, bool field);
  static constexpr float kLiftSeconds = 0.8f;
  static constexpr float kBagLoss = 5;
};

}  // namespace game
