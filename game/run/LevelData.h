#pragma once
// The rows of the hand-made or prepared level built last.
#include <vector>

#include "game/run/LevelModle.h"

namespace game {

struct LevelData {
  std::vector<LevelModle> bumpgostagelist;
};

}  // namespace game
