#pragma once
// The two spins of UIRotate.
namespace game {

enum class RotateTypes : int {
  Ni = 0,    // 90 degrees a second about the forward axis
  Shun = 1,  // 120 degrees a second the other way
};

}  // namespace game
