#pragma once
// One reward for the reward pop-up: the screens build lists of these and the
// pop-up shows them one at a time and credits them.
//   id         a character's row index (CHARACTER); 1 for most other kinds
//   secondId   a character's stable id (CHARACTER); 1 for most other kinds
//   amount     stones, hearts, mode plays, scene chips; 1 for a character
//   Amount     coins (COIN, FREECOIN, BIGCOINS)
//   DropPosition  where the reward comes from; analytics and the pop-up's
//                 video placement read it
//   CallBack   run when the drop is collected (may be empty)
#include <functional>
#include <string>

#include <gmpxx.h>

#include "game/meta/DropType.h"

namespace game {

struct DropData {
  DropType dropType = DropType::NOADSCOIN;
  int id = 0;
  int secondId = 0;
  int amount = 0;
  mpz_class Amount;
  std::string DropPosition;
  std::function<void()> CallBack;
};

}  // namespace game
