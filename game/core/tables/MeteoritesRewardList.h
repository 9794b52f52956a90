#pragma once
// A row of "data/MeteoritesRewardList" (loaded, never read).

namespace game {

struct MeteoritesRewardList {
  int id = 0;
  float ratio = 0.0f;
  int cost = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("ratio", ratio); v("cost", cost);
  }
};

}  // namespace game
