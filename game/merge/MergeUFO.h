#pragma once
// The airdrop's flying button. So far its showing and hiding, which the
// board's clock asks for; the airdrop completes the class (the flight, the
// pop-up it opens).
#include "engine/behaviour.h"

namespace game {

class MergeUFO : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void ShowUFO(bool isShow);
  void HideUFO();
};

}  // namespace game
