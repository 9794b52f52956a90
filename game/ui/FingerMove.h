#pragma once
// A small hint widget of the guides: the pointing finger, which drifts by a
// tenth of a unit a frame into the band of local heights -50..20 and rests
// there, or the tap-to-continue text, whose alpha pulses (to 0 and back to 1,
// one second each way, eased in and out) from the first frame it is active.
// upMove and DownMove tween the widget's world height to -85 and start each
// other; nothing starts them.
#include "engine/behaviour.h"
#include "game/ui/SkillGuideType.h"

namespace game {

class FingerMove : public engine::Behaviour {
 public:
  SkillGuideType type = SkillGuideType::finger;

  // Scene files name the field "guideType": their "type" key names the component.
  template <class V> void Fields(V& v) { v("guideType", type); }

  void Update() override;

  void upMove();
  void DownMove();

  static constexpr float kStep = 0.1f;     // a frame's drift of the finger
  static constexpr float kTop = 20.0f;     // the finger's band of local heights
  static constexpr float kBottom = -50.0f;
  static constexpr float kPulseSeconds = 1.0f;
  static constexpr float kMoveHeight = -85.0f;

 private:
  void FadeOut();
  void FadeIn();
  bool pulsing_ = false;  // the text's pulse runs (started once)
};

}  // namespace game
