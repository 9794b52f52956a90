#pragma once
// A plane boss. So far what the first jump pad reads of it (whether it is
// falling) and the call that lets it rise again, which does nothing yet; the
// plane bosses complete the class.
#include "engine/behaviour.h"

namespace game {

class PLaneBoss : public engine::Behaviour {
 public:
  bool BossIsZhuiLuo = false;  // the plane is falling

  template <class V> void Fields(V& v) { v("BossIsZhuiLuo", BossIsZhuiLuo); }

  // The falling plane recovers (a jump pad hit it back up).
  void GistBosslayerRecoverNormal() {}
};

}  // namespace game
