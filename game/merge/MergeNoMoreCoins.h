#pragma once
// The no-coins pop-up of the quick-buy button. So far the call that opens it,
// only logged (the board has already shown its toast); the no-coins pop-up
// completes the class.
#include <gmpxx.h>

#include "engine/behaviour.h"

namespace game {

class MergeNoMoreCoins : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}

  void ShowNoMoreCoins(int lv, const mpz_class& quickBuyCost);
};

}  // namespace game
