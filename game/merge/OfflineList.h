#pragma once
// An offline-income band of "data/OfflineList": minutes from leftTime
// (included) to rightTime (excluded) pay `rate` of the full income.
// The merge mini-game owns this record and its reader.

namespace game {

struct OfflineList {
  int leftTime = 0;
  int rightTime = 0;
  float rate = 0.0f;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("leftTime", leftTime); v("rightTime", rightTime); v("rate", rate);
  }
};

}  // namespace game
