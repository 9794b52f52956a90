#pragma once
// The pause overlay: while its pause flag is set it darkens a full-screen
// mask by 5/255 a frame (up to just above 150/255) and, 0.85 s of game time
// after the pause began, shows the pause panel and freezes the game (time
// scale 0). Nothing in the game sets the flag or the start time: both are
// the scene's values, and with the flag down the overlay does nothing.
//
// The overlay is a hit-test filter that never lets a point count on it or
// below it: it never catches a touch, so the screens beneath stay usable.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"

namespace game {

class UIPause : public engine::Behaviour, public engine::ICanvasRaycastFilter {
 public:
  static engine::Instance<UIPause> Instance;

  engine::Ref<engine::Image> pauseMask;       // full-screen mask whose alpha fades in
  engine::Ref<engine::GameObject> pauseObj;   // the pause panel
  engine::Ref<engine::Text> pauseLocal, continueLocal;
  bool isPause = false;   // the overlay is active
  float pauseTime = 0;    // game time at which the pause began, in seconds

  template <class V> void Fields(V& v) {
    v("pauseMask", pauseMask); v("pauseObj", pauseObj); v("pauseLocal", pauseLocal);
    v("continueLocal", continueLocal); v("isPause", isPause); v("pauseTime", pauseTime);
  }
  template <class V> static void Methods(V& v) { v("GamePause", &UIPause::GamePause); }

  void Awake() override;
  void Update() override;

  bool IsRaycastLocationValid(const engine::Vector2&) override { return false; }
  void GamePause() {}

  static constexpr float kFreezeAfter = 0.85f;       // seconds
  static constexpr float kMaskStep = 5.0f / 255.0f;  // alpha added a frame
  static constexpr float kMaskDark = 150.0f / 255.0f;
};

}  // namespace game
