#pragma once
// The pre-run overlay of normal and super runs, beside the run controller:
// it is handed the run's start callback and runs it when play may begin.
// So far the path without a tip or a wingman choice, which runs the callback
// at once at every level; the pre-run guides complete the class with the
// early levels' tips and, from level 6 on, the wingman choice.
#include <functional>

#include "engine/behaviour.h"

namespace game {

class UIGuideLevel : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  int currStep = 0;        // step on show
  Callback startCallBack;  // the run start handed in by the run controller

  template <class V> void Fields(V&) {}

  // Opens the overlay for a run start.
  void GameStart(Callback callback);
};

}  // namespace game
