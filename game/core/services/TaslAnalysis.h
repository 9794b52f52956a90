#pragma once
// Loads the legacy task table when it first runs in a scene, if the resource
// exists, into InitData::taskData (left unset when it is absent or does not
// parse).
#include "engine/behaviour.h"

namespace game {

class TaslAnalysis : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
  void Start() override;
};

}  // namespace game
