/*
 * Deactivates its object when the particle system reports stopped; without a particle system the
 * object stays active.
 */
#include "game/player/ParticleCtrl.h"

#include "engine/gameobject.h"
#include "engine/registry.h"
#include "engine/render.h"

namespace game {

ENGINE_REGISTER(ParticleCtrl)

void ParticleCtrl::Update() {
  if (auto* ps = GetComponent<engine::ParticleSystem>(); ps && ps->isStopped()) gameObject()->SetActive(false);
}

}  // namespace game
