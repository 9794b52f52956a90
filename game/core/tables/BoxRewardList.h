#pragma once
// A chest drop: a row of "data/BoxRewardList".
// `type` 1 coins, 2 scene chips; `parm` the coin amount or the scene row.

namespace game {

struct BoxRewardList {
  int id = 0;
  int type = 0;
  int parm = 0;
  int weight = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("type", type); v("parm", parm); v("weight", weight);
  }
};

}  // namespace game
