#pragma once
// A tank boss row of "data/BossTank"; the boss reads the row of its defeat count.

namespace game {

struct TankBossDataStruct {
  int id = 0;
  int beHitCount = 0;
  int sumHP = 0;
  int reduceNum = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("beHitCount", beHitCount); v("sumHP", sumHP); v("reduceNum", reduceNum);
  }
};

}  // namespace game
