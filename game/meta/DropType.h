#pragma once
// The kinds of reward that the reward pop-up shows and credits.

namespace game {

enum class DropType : int {
  NOADSCOIN = 0,
  FREECOIN = 1,
  COIN = 2,
  TANK = 3,
  CHARACTER = 4,
  MOTION = 5,
  SCENE = 6,
  SCENECHIP = 7,
  STONE = 8,
  LIFE = 9,
  BIGCOINS = 10,
  MODE = 11,
};

}  // namespace game
