#pragma once
// The glass wall across the road. Its break animation "BL_Break" is frozen
// at a stage as the projectiles lower GlassHp, and at 0 it shatters: the
// intact wall (children 0 to 4) goes, the shards under child 5 fall as
// bodies. A wall whose segment is shown again (a reused segment) is whole
// again: parts shown, shards back in place and held, its hit points and look
// as when it was made.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace game {

class Glass : public engine::Behaviour {
 public:
  float GlassHp = 0;  // remaining hit points
  std::vector<engine::Vector3> GlassChildLocalPos;         // the shards' poses, recorded once
  std::vector<engine::Quaternion> GlassChildLocalRotation;

  template <class V> void Fields(V& v) {
    v("GlassHp", GlassHp);
    v("GlassChildLocalPos", GlassChildLocalPos);
    v("GlassChildLocalRotation", GlassChildLocalRotation);
  }

  void Awake() override;
  void OnEnable() override;

  // The damage stages: "BL_Break" frozen at 0, 0.4, 0.6, 0.8 and 1.
  void BrokenHUIFU();
  void BrokenOne();
  void BrokenTwo();
  void BrokenThree();
  void BrokenFour();
  // The shatter's animation: "BL_Break" at its end, playing.
  void BrokenFive();
  // The shatter itself: children 0 to 4 hidden, child 5 at unit scale, the
  // animation controller off, every shard under child 5 released to physics
  // and the wall's box collider off.
  void Shatter();
  // The wall as it was made (see the class comment).
  void Restore();

  static constexpr int kPartCount = 5;  // children 0 to 4: the intact wall
  static constexpr int kShardsChild = 5;

 private:
  void Stage(float normalizedTime, float speed);
  float madeHp_ = 0;
  engine::Vector3 shardsScale_{1, 1, 1};
  bool enabledOnce_ = false;
};

}  // namespace game
