#pragma once
// The generated-level table read last.
#include <vector>

#include "game/run/RandomLevelModle.h"

namespace game {

struct RandomLevelData {
  std::vector<RandomLevelModle> RandomLevelList;
};

}  // namespace game
