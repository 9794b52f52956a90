#pragma once
// Turns its object to face `target` every frame.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

class LookRotate : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;

  template <class V> void Fields(V& v) { v("target", target); }
  void Update() override;
};

}  // namespace game
