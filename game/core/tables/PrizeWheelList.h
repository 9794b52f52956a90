#pragma once
// A prize-wheel slot: a row of "data/PrizeWheel".
#include <string>

namespace game {

struct PrizeWheelList {
  int id = 0;
  std::string desc;
  int num = 0;
  float weight = 0.0f;
  std::string tip;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("desc", desc); v("num", num); v("weight", weight); v("tip", tip);
  }
};

}  // namespace game
