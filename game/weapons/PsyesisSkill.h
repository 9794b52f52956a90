#pragma once
// The telekinesis field: a trigger that applies the telekinesis contact rules
// (PsyesisOBJ::Contact) to everything entering it, lifting blocks to 30.
#include "engine/behaviour.h"

namespace game {

class PsyesisSkill : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
