#pragma once
// On each character model: which kind of model it is (the finish gives QVR
// models a win pose and turns the others about) and its animation controller.
#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

enum class ModleType : int { QVR = 0, Ohter = 1 };

class PLayerModleAnimator : public engine::Behaviour {
 public:
  ModleType modletype = ModleType::Ohter;
  engine::Ref<engine::Animator> PLayerModleAni;

  template <class V> void Fields(V& v) {
    v("modletype", modletype);
    v("PLayerModleAni", PLayerModleAni);
  }

  // The model's "Run" bool on.
  void ToRun() {
    if (PLayerModleAni) PLayerModleAni->SetBool("Run", true);
  }
};

}  // namespace game
