#pragma once
// The dark mode's pre-run guide, on the dark-mode manager: the dark start
// hands it the run's start callback. The first dark run of an installation
// walks through its explanatory steps (one guide event each); once they are
// done, and on every later dark run, the guide is over: from level 6 on the
// wingman choice opens (the level guide's panel, which then starts the run
// through this guide's callback), else the run starts.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UIGuideEndless : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static engine::Instance<UIGuideEndless> _instance;

  engine::Ref<engine::GameObject> guide;               // the overlay
  std::vector<engine::Ref<engine::GameObject>> steps;  // its steps, shown one at a time
  engine::Ref<engine::Text> step1Text, step2Text, step3Text;
  std::vector<engine::Ref<engine::Text>> continueText;
  int currStep = 0;
  Callback startCallBack;

  template <class V> void Fields(V& v) {
    v("guide", guide);
    v("steps", steps);
    v("step1Text", step1Text);
    v("step2Text", step2Text);
    v("step3Text", step3Text);
    v("continueText", continueText);
  }
  template <class V> static void Methods(V& v) { v("OnBtnNext", &UIGuideEndless::OnBtnNext); }

  void Awake() override { _instance = this; }

  // Opens the guide for a dark run start.
  void GameStart(Callback callback);
  void ShowStep();
  // The continue button: the next step, or the end of the guide.
  void OnBtnNext();

 private:
  bool stepOnShow_ = false;  // a step waits for its continue button
};

}  // namespace game
