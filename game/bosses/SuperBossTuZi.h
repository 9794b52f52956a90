#pragma once
// The super rabbit boss (boss number 5) on its template's root. So far the
// attack routine that the player's entrance starts, which does nothing yet;
// the super rabbit's fight completes the class.
#include "engine/behaviour.h"
#include "engine/routine.h"

namespace game {

class SuperBossTuZi : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  // The attack cycle, started when the super rabbit has jumped out of its pipe.
  engine::Routine StartAttack() { co_return; }
};

}  // namespace game
