#pragma once
// A marker of a special prop on the road; it has no behaviour.
#include "engine/behaviour.h"

namespace game {

class SpecialPropObj : public engine::Behaviour {
 public:
  template <class V> void Fields(V&) {}
};

}  // namespace game
