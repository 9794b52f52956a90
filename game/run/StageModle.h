#pragma once
// A normal level: a row of the stage list; row n - 1 is level number n.
// `type` 2 coin level, 4 boss level; `stage_type` 2 coin level, 4 boss or reward
// level, anything else a normal level; `combination_id` is the 1-based scene look.

namespace game {

struct StageModle {
  int stage_id = 0;
  int type = 0;
  int real_stage = 0;
  int level_id = 0;
  int combination_id = 0;
  int stage_type = 0;
  int score_normal = 0;
  int score_coin = 0;
  int score_dazhao = 0;
  int score_box = 0;
  float pingfenxishu = 0.0f;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("stage_id", stage_id); v("type", type); v("real_stage", real_stage); v("level_id", level_id);
    v("combination_id", combination_id); v("stage_type", stage_type);
    v("score_normal", score_normal); v("score_coin", score_coin); v("score_dazhao", score_dazhao);
    v("score_box", score_box); v("pingfenxishu", pingfenxishu);
  }
};

}  // namespace game
