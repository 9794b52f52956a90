#pragma once
// The tank's shell (tagged "BossTankBullet"), one of the tank's pool. At
// launch it aims at where the player is and keeps that line: it moves along
// its own axes (the template is turned half a turn about the vertical, so
// the launch direction with its vertical part negated points at the player)
// until it is 10 behind the player, hit or not, and then goes back to its
// tank's pool.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class BossTankBullet : public engine::Behaviour {
 public:
  float MoveSpeed = 30;                 // replaced at launch
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> boss;  // the tank that owns the shell
  bool isMove = false;
  engine::Vector3 moveDir{0, 0, 0};

  template <class V> void Fields(V& v) { v("MoveSpeed", MoveSpeed); }

  void Update() override;

  // The launch at `movespeed`.
  void Move(float movespeed);
  // The shell ends: hidden and handed back to its tank's pool.
  void ReBack();

  static constexpr float kBehindPlayer = 10;
};

}  // namespace game
