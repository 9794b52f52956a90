#pragma once
// A small-battery row of "data/SmallBatteryList" (dark mode).

namespace game {

struct SmallBatteryList {
  int id = 0;
  float power = 0.0f;
  int cost = 0;
  float distanceone = 0.0f;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("power", power); v("cost", cost); v("distanceone", distanceone);
  }
};

}  // namespace game
