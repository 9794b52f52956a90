// The camera snap of a boss fight and the floating damage number (members of
// the run controller).
#include <cstdio>

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/core/services/BulletManager.h"
#include "game/player/EffectPool.h"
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

void GameManager::BiaoXue(int hurtValue, engine::Transform* CurrentObj) {
  engine::Camera* camera = engine::Camera::main();
  BulletManager* pool = BulletManager::_Instance;
  if (!camera || !pool || !CurrentObj) return;
  const engine::Vector3 view = camera->WorldToViewportPoint(CurrentObj->position());
  engine::GameObject* number = pool->GetGameObjectInDic(pool->CubeHp);
  if (!number) return;
  if (!SpownText) SpownText = engine::Find("Canvas/AllUIspecial/SpownText");
  if (SpownText) number->transform()->SetParent(SpownText->transform(), false);
  auto* rt = number->GetComponent<engine::RectTransform>();
  if (rt) rt->SetSizeDelta({150, 150});
  if (auto* label = number->GetComponentInChildren<engine::Text>()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "-%d", hurtValue);
    label->text = buf;
  }
  // The reference canvas of the numbers is 750 x 1334.
  if (rt) rt->SetAnchoredPosition({view.x * 750 + 50, view.y * 1334 + 70});
  if (auto* effect = number->GetComponent<EffectPool>()) effect->Move();
}

}  // namespace game
