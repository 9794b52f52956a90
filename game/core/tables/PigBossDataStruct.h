#pragma once
// A gold-pig boss row of "data/BossPig"; the boss reads the row of its defeat count.

namespace game {

struct PigBossDataStruct {
  int id = 0;
  int beHitCount = 0;
  int sumHP = 0;
  int reduceNum = 0;
  int pigBulletHP = 0;
  int bulletSpeed = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("beHitCount", beHitCount); v("sumHP", sumHP); v("reduceNum", reduceNum);
    v("pigBulletHP", pigBulletHP); v("bulletSpeed", bulletSpeed);
  }
};

}  // namespace game
