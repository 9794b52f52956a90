#pragma once
// A phase of the super mode ("SuperModle/SuperPropList"): `number` segments,
// a gap drawn from interval_low..interval_high, props every `prop_distance`, and
// the per-cent chances of the five props, tested as running sums.

namespace game {

struct SuperScModle {
  int phase_id = 0;
  int number = 0;
  int interval_high = 0;
  int interval_low = 0;
  int prop_distance = 0;
  double prop_1 = 0.0;
  double prop_2 = 0.0;
  double prop_3 = 0.0;
  double prop_4 = 0.0;
  double prop_5 = 0.0;
  double prop_none = 0.0;

  // The JSON keys.
  template <class V> void Fields(V& v) {
    v("phase_id", phase_id); v("number", number); v("interval_high", interval_high);
    v("interval_low", interval_low); v("prop_distance", prop_distance); v("prop_1", prop_1);
    v("prop_2", prop_2); v("prop_3", prop_3); v("prop_4", prop_4); v("prop_5", prop_5);
    v("prop_none", prop_none);
  }
};

}  // namespace game
