#pragma once
// The feature gates of the main view. So far the refresh that the merge
// board asks for after a new highest level (nothing to refresh yet); the
// gates complete the class.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class OpenNewUserContent : public engine::Behaviour {
 public:
  static engine::Instance<OpenNewUserContent> Instance;

  template <class V> void Fields(V&) {}

  void Awake() override { Instance = this; }

  void CheckUnlockContent() {}
};

}  // namespace game
