#pragma once
// The boss warning banner (the player's BossComeWarming): shown when the
// player reaches the arena's start; its clip raises BossInstance, which
// brings the boss in, and then CloseGameObj, which hides the banner.
#include "engine/behaviour.h"

namespace game {

class bosswaning : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) {
    v("BossInstance", &bosswaning::BossInstance);
    v("CloseGameObj", &bosswaning::CloseGameObj);
  }

  // The boss phase starts (the player's BossCome).
  void BossInstance();
  // The banner hides itself (a boss phase already started goes on).
  void CloseGameObj();
};

}  // namespace game
