#pragma once
// The dark mode's pre-run guide, on the dark-mode manager: it is handed the
// dark run's start callback and runs it when play may begin. So far the path
// of a guide already seen, which runs the callback at once; the pre-run
// guides complete the class with the first-time steps and the wingman choice.
#include <functional>

#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class UIGuideEndless : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static engine::Instance<UIGuideEndless> _instance;

  int currStep = 0;
  Callback startCallBack;

  template <class V> void Fields(V&) {}

  void Awake() override { _instance = this; }

  // Opens the guide for a dark run start.
  void GameStart(Callback callback);
};

}  // namespace game
