#pragma once
// The hit points of a block tagged "CubeBarrier"; the projectiles lower them.
// The coin-level builder gives the blocks it makes their colour too.
#include "engine/behaviour.h"
#include "engine/render.h"

namespace game {

class CubeBarrier : public engine::Behaviour {
 public:
  float HP = 0;                         // remaining hit points
  engine::MaterialRef HPBarrier_Color;  // the block's material while it has hit points

  template <class V> void Fields(V& v) {
    v("HP", HP);
    v("HPBarrier_Color", HPBarrier_Color);
  }
};

}  // namespace game
