#pragma once
// The chest pop-up of a super-mode score. So far ShowChest only logs; the
// chest pop-up completes the class.
#include "engine/behaviour.h"

namespace game {

class UIChest : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void ShowChest(int score);
};

}  // namespace game
