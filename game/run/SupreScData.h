#pragma once
// The super-mode phases.
#include <vector>

#include "game/run/SuperScModle.h"

namespace game {

struct SupreScData {
  std::vector<SuperScModle> SuperPropList;
};

}  // namespace game
