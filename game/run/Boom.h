#pragma once
// An explosion effect. Money and Green push once, on their first frame:
// Money the coin piles around it, Green the block remains (holding "Enemy"
// blocks first); each push is repeated once per child of the effect. Blick
// hides itself after 3 s while the run's game type is test.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

enum class BoomType : int { Green = 0, Blick = 1, Money = 2 };

class Boom : public engine::Behaviour {
 public:
  BoomType boomtype = BoomType::Green;
  float power = 0;
  float radius = 0;
  std::vector<engine::Ref<engine::GameObject>> objs;  // not used
  float times = 0;  // seconds shown (Blick)

  template <class V> void Fields(V& v) {
    v("boomtype", boomtype);
    v("power", power);
    v("radius", radius);
    v("objs", objs);
    v("times", times);
  }

  void Start() override;
  void Update() override;

  static constexpr float kBlickSeconds = 3;
};

}  // namespace game
