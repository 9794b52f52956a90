#pragma once
// A monkey boss row of "data/BossMonkey"; the boss reads the row of its defeat count.

namespace game {

struct MonkeyBossDataStruct {
  int id = 0;
  int beHitCount = 0;
  int sumHP = 0;
  int reduceNum = 0;
  int bucketHP = 0;
  int hitEatBananaHP = 0;
  int eatBananaTime = 0;
  int eatBananaAddHP = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("beHitCount", beHitCount); v("sumHP", sumHP); v("reduceNum", reduceNum);
    v("bucketHP", bucketHP); v("hitEatBananaHP", hitEatBananaHP); v("eatBananaTime", eatBananaTime);
    v("eatBananaAddHP", eatBananaAddHP);
  }
};

}  // namespace game
