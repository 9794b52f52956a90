#pragma once
// The gold-box drops.
#include <vector>

#include "game/run/GoldBoxModle.h"

namespace game {

struct GoldBoxData {
  std::vector<GoldBoxModle> GoldBoxList;
};

}  // namespace game
