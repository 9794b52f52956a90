#pragma once
// A tier of an achievement chain: a row of "data/AchievementList".
// Consecutive rows with the same `conditionType` form one chain.

namespace game {

struct AchievementList {
  int id = 0;
  int conditionType = 0;
  int conditionParm = 0;
  int mode = 0;
  int rewardType = 0;
  int rewardParm = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("conditionType", conditionType); v("conditionParm", conditionParm);
    v("mode", mode); v("rewardType", rewardType); v("rewardParm", rewardParm);
  }
};

}  // namespace game
