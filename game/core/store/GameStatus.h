#pragma once
// Whether a run is being played (DataCtrl::GameState).

namespace game {

enum class GameStatus : int {
  MENU = 0,
  GAMING = 1,
};

}  // namespace game
