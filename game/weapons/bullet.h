#pragma once
// A player or wingman projectile, a pooled copy of a shot template ("Green",
// "Green<n>", "GreenSBD", "BulletBoom" and the special shots). So far its
// flight: it moves at the velocity its firer gave it (its body does, when it
// has one) and goes back to the pool (hidden) once its age passes the shot
// lifetime (BulletDestroyTime of Test). The age starts at 0 at every launch,
// so a copy hidden early by a hit does not expire early on its next flight.
// The projectile code completes the class.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace game {

class bullet : public engine::Behaviour {
 public:
  bool isWingMan = false;             // a wingman's shot
  bool isWingManRomanesque = false;   // a wingman's lobbed shot
  float times = 0;                    // age in seconds since the launch
  engine::Vector3 velocity{0, 0, 0};  // the flight of a copy without a body

  template <class V> void Fields(V& v) {
    v("isWingMan", isWingMan);
    v("isWingManRomanesque", isWingManRomanesque);
  }

  void OnEnable() override { times = 0; }
  void Update() override;

  // The launch: the age back to 0 and the velocity given to the copy's body,
  // or to its own flight when it has none.
  void Launch(const engine::Vector3& v);
};

}  // namespace game
