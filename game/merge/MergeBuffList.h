#pragma once
// A buff card of the merge shop: a row of "data/MergeBuff".
// `buffId` 1 income, 2 discount, 3 speed.
// The merge mini-game owns this record and its reader.
#include <string>

namespace game {

struct MergeBuffList {
  std::string buffDesc;
  int buffLevel = 0;
  int buffRate = 0;
  int buffCost = 0;
  int buffId = 0;
  int costType = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("buffDesc", buffDesc); v("buffLevel", buffLevel); v("buffRate", buffRate);
    v("buffCost", buffCost); v("buffId", buffId); v("costType", costType);
  }
};

}  // namespace game
