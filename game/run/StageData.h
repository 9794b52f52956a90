#pragma once
// The stage list, one row per normal level.
#include <vector>

#include "game/run/StageModle.h"

namespace game {

struct StageData {
  std::vector<StageModle> StageList;
};

}  // namespace game
