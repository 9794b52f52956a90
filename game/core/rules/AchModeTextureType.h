#pragma once
// Icon numbers of the achievement list (DataCtrl::GetModeIconIndex).

namespace game {

enum class AchModeTextureType : int {
  SuperModeIcon = 0,
  EndLessModeIcon = 1,
  NormalModeIcon = 2,
  SkinIcon = 3,
  CoinIcon = 4,
};

}  // namespace game
