#pragma once
// A plane boss. So far what the first jump pad reads of it (whether it is
// falling), the call that lets it rise again, which does nothing yet, and
// the flags the player's entrance raises when the plane has arrived; the
// plane bosses complete the class.
#include "engine/behaviour.h"

namespace game {

class PLaneBoss : public engine::Behaviour {
 public:
  bool BossIsZhuiLuo = false;   // the plane is falling
  bool isAttack = false;        // the plane attacks (raised by the entrance's end)
  bool isStartExercise = false; // the plane moves

  template <class V> void Fields(V& v) { v("BossIsZhuiLuo", BossIsZhuiLuo); }

  // The falling plane recovers (a jump pad hit it back up).
  void GistBosslayerRecoverNormal() {}
};

}  // namespace game
