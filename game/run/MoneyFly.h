#pragma once
// A flying coin effect; OnDestroySS, bound to an animation event of its
// template, destroys its own object.
#include "engine/behaviour.h"

namespace game {

class MoneyFly : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) { v("OnDestroySS", &MoneyFly::OnDestroySS); }

  void OnDestroySS();
};

}  // namespace game
