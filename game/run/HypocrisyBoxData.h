#pragma once
// The fixed sequence of gold-box drop kinds.
#include <vector>

#include "game/run/HypocrisyBoxModle.h"

namespace game {

struct HypocrisyBoxData {
  std::vector<HypocrisyBoxModle> HypocrisyBoxList;
};

}  // namespace game
