#pragma once
// The coin burst of a bullet hit on the gold pig, one of the pig's pool. It
// stays where the pig placed it (10 above the pig), playing its effect,
// until the running player has passed it by 10; then it goes back to the
// pig's pool.
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/transform.h"

namespace game {

class BossPigHitEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> boss;  // the pig
  engine::Ref<engine::Transform> player;
  bool isMove = false;

  template <class V> void Fields(V&) {}

  void Update() override;
  // Starts the wait (what the pig's hit does by setting isMove).
  void Move(float) { isMove = true; }
  void ReBack();

  static constexpr float kBehindPlayer = 10;
};

}  // namespace game
