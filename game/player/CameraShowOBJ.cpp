/*
 * Raises the object in every frame of the player's run, while a repeating timer projects its
 * position to the screen and places the markers found in Awake.
 */
#include "game/player/CameraShowOBJ.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/player/CarMove.h"

namespace game {

ENGINE_REGISTER(CameraShowOBJ)

void CameraShowOBJ::Awake() { OBJCamera = engine::Find("OBJCamera"); }

void CameraShowOBJ::Start() { InvokeRepeating("Place", [this] { Place(); }, 0.01f, 0.05f); }

void CameraShowOBJ::Update() {
  if (CarMove* player = CarMove::_instance; player && player->state == CarState::Run)
    transform()->Translate({0, kRiseSpeed * engine::Time::deltaTime(), 0}, /*relativeToSelf=*/false);
}

void CameraShowOBJ::Place() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !OBJCamera) return;
  const engine::Vector3 s = cam->WorldToScreenPoint(transform()->position());
  const engine::Vector2 screen = engine::Input::screenSize();
  // The edges count as on screen: at a width of 1080, x = 1080 hides the markers and 1081 shows
  // them. The test uses the bare point, without the offsets added below.
  const bool off = s.x < 0 || s.x > screen.x || s.y < 0 || s.y > screen.y;
  engine::Transform* markers = OBJCamera->transform();
  for (int i = 0; i < markers->childCount(); ++i) {
    engine::Transform* m = markers->GetChild(i);
    m->SetPosition({s.x + xOffset, s.y + yOffset, 0});
    m->gameObject()->SetActive(off);
  }
}

}  // namespace game
