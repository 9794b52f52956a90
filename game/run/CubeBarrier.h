#pragma once
// The hit points of a block tagged "CubeBarrier"; the projectiles lower them.
// The coin-level builder gives the blocks it makes their colour too. The
// block scores one kill: when the shots break it (isDie), or else when it is
// pushed off the road. A block shown again in a reused segment is whole
// again: its hit points as it started with.
#include "engine/behaviour.h"
#include "engine/render.h"

namespace game {

class CubeBarrier : public engine::Behaviour {
 public:
  float HP = 0;                         // remaining hit points
  engine::MaterialRef HPBarrier_Color;  // the block's material while it has hit points
  bool isDie = false;                   // the shots broke it and its kill is counted

  template <class V> void Fields(V& v) {
    v("HP", HP);
    v("HPBarrier_Color", HPBarrier_Color);
  }

  void Start() override;
  void OnEnable() override;

 private:
  float startHp_ = 0;  // the hit points it started its first showing with
  bool started_ = false;
};

}  // namespace game
