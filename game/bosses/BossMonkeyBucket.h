#pragma once
// One bucket of the monkey's wall: a block with hit points (MoneyLib, tagged
// "FuDai" like a lucky bag, so the player's shots can break it) that rolls
// toward the player along its own negative forward axis once the monkey
// throws the wall, spinning its model, whatever its hit points. Its child
// "Harm" carries the trigger tagged "BossMonkeyBullet" that hurts the
// player. It is deactivated once 50 behind the player.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"

namespace game {

class MoneyLib;

class BossMonkeyBucket : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> mode;  // the spinning model
  int moveSpeed = 25;
  float rotateAngle = 0;  // degrees per second
  engine::Ref<engine::Text> hpText;
  engine::Ref<engine::Transform> player;
  engine::Ref<MoneyLib> libHpController;
  bool Move = false;      // rolling
  int UpdateFrameInterval = 6;

  template <class V> void Fields(V& v) {
    v("mode", mode);
    v("moveSpeed", moveSpeed);
    v("hpText", hpText);
    v("UpdateFrameInterval", UpdateFrameInterval);
  }

  // Creation: the hit points of the monkey row, shown.
  void Awake() override;
  // The first frame: the spin from the speed (whole tens of it x -180 degrees a second).
  void Start() override;
  void Update() override;
  // Rolls at once (a debug hook).
  void TestMove() { Move = true; }

  static constexpr float kBehindPlayer = 50;
};

}  // namespace game
