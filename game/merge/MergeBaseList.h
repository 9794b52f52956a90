#pragma once
// A weapon level of the merge board: a row of "data/MergeBase"; row L - 1
// describes level L.
// The merge mini-game owns this record and its reader.
#include <gmpxx.h>

namespace game {

struct MergeBaseList {
  int level = 0;
  mpz_class uiIncome;
  int uiIncomeDuration = 0;
  mpz_class exactIncome;
  mpz_class firstCost;
  float costRate = 0.0f;
  int coinsUnlockLevel = 0;
  int adUnlockLevel = 0;
  int stoneUnlockLevel = 0;
  int stoneCost = 0;
  int adStones = 0;
  mpz_class recycleCoins;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("level", level); v("uiIncome", uiIncome); v("uiIncomeDuration", uiIncomeDuration);
    v("exactIncome", exactIncome); v("firstCost", firstCost); v("costRate", costRate);
    v("coinsUnlockLevel", coinsUnlockLevel); v("adUnlockLevel", adUnlockLevel);
    v("stoneUnlockLevel", stoneUnlockLevel); v("stoneCost", stoneCost); v("adStones", adStones);
    v("recycleCoins", recycleCoins);
  }
};

}  // namespace game
