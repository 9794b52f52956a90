#pragma once
// A task of the legacy task board ("TaskDataJson/AchievementJson"): its kind
// 1 to 9, target, pattern and reward.

namespace game {

struct TaskModle {
  int type = 0;
  int parm1 = 0;
  int pattern = 0;
  int reward_type = 0;
  int parm2 = 0;

  // The JSON keys.
  template <class V> void Fields(V& v) {
    v("type", type); v("parm1", parm1); v("pattern", pattern); v("reward_type", reward_type); v("parm2", parm2);
  }
};

}  // namespace game
