#pragma once
// The gold pig's coin block (tagged "FuDai"), one of the pig's pool: a block
// with hit points in its MoneyLib that flies along its own forward axis
// toward the player. It ends when it is shot down or has passed 10 behind
// the player: its label hides, a gold brick shows where it ended, and it
// goes back to the pig's pool.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class MoneyLib;

class BossPigBullet : public engine::Behaviour {
 public:
  float MoveSpeed = 30;                 // replaced at launch
  engine::Ref<engine::Text> hpText;     // the block's hit points
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> boss;  // the pig
  bool isMove = false;
  engine::Ref<MoneyLib> libHpController;
  engine::Vector3 moveDir{0, 0, 1};
  int UpdateFrameInterval = 6;

  template <class V> void Fields(V& v) {
    v("MoveSpeed", MoveSpeed);
    v("hpText", hpText);
    v("UpdateFrameInterval", UpdateFrameInterval);
  }

  void Update() override;
  // The launch at `movespeed`, with the pig row's hit points.
  void Move(float movespeed);
  void ReBack();

  static constexpr float kBehindPlayer = 10;
};

}  // namespace game
