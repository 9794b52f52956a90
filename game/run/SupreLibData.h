#pragma once
// The super-mode segments.
#include <vector>

#include "game/run/SuperLibModle.h"

namespace game {

struct SupreLibData {
  std::vector<SuperLibModle> SuperLibraryList;
};

}  // namespace game
