#pragma once
// The run's mode; the same numbers are the data store's CurrentMode.

namespace game {

enum class LevelType : int { CommonLv = 0, Endless = 1, SuperLevel = 2 };

}  // namespace game
