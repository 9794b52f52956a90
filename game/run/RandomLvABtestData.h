#pragma once
// The generated-level plan read last.
#include <vector>

#include "game/run/RandomLvABtestModle.h"

namespace game {

struct RandomLvABtestData {
  std::vector<RandomLvABtestModle> RandomLvABtestList;
};

}  // namespace game
