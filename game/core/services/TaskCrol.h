#pragma once
// Two groups of scene objects of the legacy task board; nothing uses them.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class TaskCrol : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Type_1;
  std::vector<engine::Ref<engine::GameObject>> Type_2;

  template <class V> void Fields(V& v) { v("Type_1", Type_1); v("Type_2", Type_2); }
};

}  // namespace game
