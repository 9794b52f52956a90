#include "game/player/CarMove.h"

#include "engine/objects.h"
#include "engine/registry.h"

namespace game {

engine::Instance<CarMove> CarMove::_instance;

ENGINE_REGISTER(CarMove)

void CarMove::Awake() {
  _instance = this;
  if (!LibParents) LibParents = engine::Find("LibParents");
}

}  // namespace game
