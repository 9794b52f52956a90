#pragma once
// Hides its object once the particle system on it has stopped.
#include "engine/behaviour.h"

namespace game {

class ParticleCtrl : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  void Update() override;
};

}  // namespace game
