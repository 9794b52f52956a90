#pragma once
// Which menu screen is open (DataCtrl::currUIType). The menu screens own this
// list and add their other screens to it.

namespace game {

enum class UIType : int {
  MENU = 0,
  DAILYTASK = 2,  // the daily panel (sign-in, daily tasks, achievements)
  SELECTION = 3,
  OFFLINE = 6,
};

}  // namespace game
