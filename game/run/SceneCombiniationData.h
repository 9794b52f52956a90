#pragma once
// The scene combinations.
#include <vector>

#include "game/run/SceneCombiniationModle.h"

namespace game {

struct SceneCombiniationData {
  std::vector<SceneCombiniationModle> SceneCombiniationList;
};

}  // namespace game
