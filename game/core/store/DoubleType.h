#pragma once
// The player's current skill and the `parm` of the selected character's
// skill row, as UIManager::IsSpecialModle builds it.
#include "game/weapons/SkillType.h"

namespace game {

struct DoubleType {
  SkillType type = SkillType::None;
  float num = 0.0f;
};

}  // namespace game
