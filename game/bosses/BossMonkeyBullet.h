#pragma once
// The monkey's banana (tagged "BossMonkeyBullet"), made for one use. It first
// swings out sideways toward its side while flying at the player; once it is
// more than 10 off the road's centre line it turns and flies at double speed
// along a line that mirrors, across the road, the line from its launch point
// to its aim point, coming back across the player's lane. Its model spins
// four turns a second. It is deactivated once 50 behind the player.
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class BossMonkeyBullet : public engine::Behaviour {
 public:
  enum class ShootDir : int { Left = 0, Right = 1, None = 2 };

  engine::Ref<engine::Transform> mode;  // the spinning model
  engine::Ref<engine::Transform> player;
  float MoveSpeed = 60;
  engine::Ref<engine::Transform> boss;  // not used
  bool isMove = false;
  engine::Vector3 moveDir{0, 0, 0};
  engine::Vector3 startMoveDir{0, 0, 0};
  ShootDir dir = ShootDir::None;
  bool isChangeDir = false;
  // The aim point of the last launch (x; y and z are the player's then).
  float aimX = 0;

  template <class V> void Fields(V& v) {
    v("mode", mode);
    v("MoveSpeed", MoveSpeed);
  }

  void Update() override;
  // The launch toward side `shootdir`, with the monkey's keep-away distance
  // and its local x.
  void Shoot(ShootDir shootdir, float distance, float monkeyPosX);
  void ReBack();

  static constexpr float kTurnX = 10;
  static constexpr float kBehindPlayer = 50;
  static constexpr float kSpinDegreesPerSecond = 1440;
};

}  // namespace game
