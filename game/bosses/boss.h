#pragma once
// The rabbit boss (boss number 2) on its template's root. So far the attack
// routine that the player's entrance starts, which does nothing yet; the
// rabbit's fight completes the class.
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace game {

class boss : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  // The attack cycle, started when the rabbit has jumped out of its pipe.
  engine::Routine StartAttack() { co_return; }
};

}  // namespace game
