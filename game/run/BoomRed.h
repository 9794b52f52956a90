#pragma once
// The red bomb on a segment. A projectile's hit sets it off: the blocks
// around it are blasted away, the bomb goes, the statistic of bombs set off
// grows, an effect plays and a lucky-bag blast is left where it stood.
#include <string>

#include "engine/behaviour.h"

namespace game {

class BoomRed : public engine::Behaviour {
 public:
  float radius = 0;       // blast radius
  float power = 0;        // blast force
  std::string BoomEff;    // not used
  std::string FuDaiBoom;  // the lucky-bag blast template

  template <class V> void Fields(V& v) {
    v("radius", radius);
    v("power", power);
    v("BoomEff", BoomEff);
    v("FuDaiBoom", FuDaiBoom);
  }

  void OnCollisionEnter(const engine::Collision& c) override;

  static constexpr float kUpwards = 10;
};

}  // namespace game
