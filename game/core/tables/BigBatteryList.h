#pragma once
// A big-battery row of "data/BigBatteryList" (dark mode).

namespace game {

struct BigBatteryList {
  int id = 0;
  float power = 0.0f;
  int cost = 0;
  float distancetwo = 0.0f;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("power", power); v("cost", cost); v("distancetwo", distancetwo);
  }
};

}  // namespace game
