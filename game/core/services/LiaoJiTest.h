#pragma once
// A leftover component of the wingman tests: its handlers are empty and
// AddParent walks AllMan without changing anything.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

class LiaoJiTest : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> AllMan;
  engine::Ref<engine::GameObject> destroyeff;
  engine::Ref<engine::GameObject> Light;

  template <class V> void Fields(V& v) {
    v("AllMan", AllMan);
    v("destroyeff", destroyeff);
    v("Light", Light);
  }

  void AddParent() {
    for (const auto& man : AllMan) (void)man;
  }
};

}  // namespace game
