#pragma once
// A daily task: a row of "data/DailyTask".
#include <string>

namespace game {

struct DailyTask {
  int id = 0;
  std::string questType;
  std::string taskName;
  int questCondition = 0;
  std::string questTarget;
  std::string questDesc;
  std::string questReward;
  std::string questRewardAmount;
  std::string refresh;
  std::string refreshTime;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("questType", questType); v("taskName", taskName);
    v("questCondition", questCondition); v("questTarget", questTarget); v("questDesc", questDesc);
    v("questReward", questReward); v("questRewardAmount", questRewardAmount); v("refresh", refresh);
    v("refreshTime", refreshTime);
  }
};

}  // namespace game
