// The camera snap of a boss fight (members of the run controller).
#include "engine/camera.h"
#include "engine/transform.h"
#include "game/run/GameManager.h"

namespace game {

engine::Routine GameManager::HFDistance() {
  co_await engine::WaitSeconds(2.0f);
  PLayCmaeraDis();
}

void GameManager::PLayCmaeraDis() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !PLayerModle) return;
  engine::Vector3 p = cam->transform()->position();
  p.z = PLayerModle->transform()->position().z - 25;
  cam->transform()->SetPosition(p);
}

}  // namespace game
