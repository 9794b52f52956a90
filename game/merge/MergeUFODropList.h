#pragma once
// An airdrop offer: a row of "data/MergeUFODropList".
// The merge mini-game owns this record and its reader.
#include <string>

namespace game {

struct MergeUFODropList {
  int id = 0;
  int type = 0;
  std::string parm;
  std::string desc;
  int costStones = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("type", type); v("parm", parm); v("desc", desc); v("costStones", costStones);
  }
};

}  // namespace game
