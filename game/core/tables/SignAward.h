#pragma once
// A day of the sign-in cycle: a row of "data/SignAward".
// `type` is the reward kind, `award` the amount or the item's id.

namespace game {

struct SignAward {
  int id = 0;
  int type = 0;
  int award = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("type", type); v("award", award);
  }
};

}  // namespace game
