/*
 * Saves a block's hit points in Start and restores them on later enables.
 */
#include "game/run/CubeBarrier.h"

#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(CubeBarrier)

void CubeBarrier::Start() {
  startHp_ = HP;
  started_ = true;
}

void CubeBarrier::OnEnable() {
  if (!started_) return;
  HP = startHp_;
  isDie = false;
}

}  // namespace game
