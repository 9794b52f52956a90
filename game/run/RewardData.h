#pragma once
// The rows of the boss or reward level built last.
#include <vector>

#include "game/run/RewardModle.h"

namespace game {

struct RewardData {
  std::vector<RewardModle> RewardList;
};

}  // namespace game
