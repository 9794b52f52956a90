#pragma once
// The sprint's contact body (rig child 18, shown while a sprint runs): it
// hurts armoured blocks with the sprint's row of the skill table and breaks
// lucky bags into the run's coins.
#include "engine/behaviour.h"
#include "engine/physics.h"

namespace game {

class ChongCiCollor : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  void OnCollisionEnter(const engine::Collision& c) override;
  static constexpr int kSprintSkillRow = 4;
};

}  // namespace game
