// The player's run start hooks, with the least the run controller needs: the
// camera and light moves do nothing yet and the run pose only finds the rig;
// the player rig completes them.
#include "engine/objects.h"
#include "engine/registry.h"
#include "game/player/Car.h"
#include "game/run/GameManager.h"

namespace game {

engine::Instance<Car> Car::_instance;

ENGINE_REGISTER(Car)

void Car::CameraStartAnimation() {}

void Car::LightStartAnimation() {}

void GameManager::PLayerRun() {
  engine::GameObject* rig = engine::Find("PLayerNow(Clone)");
  if (!rig) return;
  player = rig->transform();
}

}  // namespace game
