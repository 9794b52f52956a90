#pragma once
// A marker of the QVR model's turntable; its operation QVR does nothing.
#include "engine/behaviour.h"

namespace game {

class QVRRotate : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) { v("QVR", &QVRRotate::QVR); }

  void QVR() {}
};

}  // namespace game
