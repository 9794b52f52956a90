#pragma once
// The skill banner's behaviour: its animation calls OnSkill when the skill's
// timed effect starts and DestroyPropHint when the banner is done.
#include "engine/behaviour.h"

namespace game {

class PropHint : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) {
    v("OnSkill", &PropHint::OnSkill);
    v("DestroyPropHint", &PropHint::DestroyPropHint);
  }
  void OnSkill();
  void DestroyPropHint();
};

}  // namespace game
