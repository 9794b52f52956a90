#pragma once
// The super-mode box rewards.
#include <vector>

#include "game/run/SuperBoxModle.h"

namespace game {

struct SupreBoxData {
  std::vector<SuperBoxModle> BoxRewardList;
};

}  // namespace game
