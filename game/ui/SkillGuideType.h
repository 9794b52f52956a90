#pragma once
// What a FingerMove hint widget animates.

namespace game {

enum class SkillGuideType : int {
  finger = 0,  // the pointing finger: drifts into its band and rests there
  text = 1,    // the tap-to-continue text: its alpha pulses
};

}  // namespace game
