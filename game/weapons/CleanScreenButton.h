#pragma once
// A button of the screen-clearing ultimate (the in-run one and the main
// view's). So far the charge count it shows; the ultimate completes the class
// (its presses and the video badge).
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class CleanScreenButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Amount;  // the charge count
  bool isMainUI = false;             // the main view's button

  template <class V> void Fields(V& v) { v("Amount", Amount); v("isMainUI", isMainUI); }

  void Start() override { UpdateUI(); }
  // The charge count into Amount.
  void UpdateUI();
};

}  // namespace game
