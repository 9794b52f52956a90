#pragma once
// A super-mode box reward ("SuperBoxJson/BoxRewardList"; loaded, not read).

namespace game {

struct SuperBoxModle {
  int reward_id = 0;
  int type = 0;
  int parm = 0;
  int weight = 0;

  // The JSON keys.
  template <class V> void Fields(V& v) {
    v("reward_id", reward_id); v("type", type); v("parm", parm); v("weight", weight);
  }
};

}  // namespace game
