#pragma once
// The answer of DataCtrl::IsMeetConditions: whether a character's automatic
// unlock condition is met, and the reward source text that goes with its kind.
#include <string>

namespace game {

struct MeetConditions {
  bool isTrue = false;
  std::string typeStr;
};

}  // namespace game
