#pragma once
// A marker of the gold objects of a level; it has no behaviour.
#include "engine/behaviour.h"

namespace game {

class AllGoldObj : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
};

}  // namespace game
