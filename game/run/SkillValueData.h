#pragma once
// The skill values; a new holder starts with an empty list.
#include <vector>

#include "game/run/SkillValueModle.h"

namespace game {

struct SkillValueData {
  std::vector<SkillValueModle> SkillValueList;
};

}  // namespace game
