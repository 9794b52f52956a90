#pragma once
// The kind of a watched rewarded video, as DataCtrl::AddVideoAdsAmount counts it.

namespace game {

enum class ADType : int {
  REVIVE = 0,
  DOUBLE = 1,
  VIDEO = 2,
  FULLAD = 3,
};

}  // namespace game
