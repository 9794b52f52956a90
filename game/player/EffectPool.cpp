/*
 * Times an effect object and switches it off when its time is up, leaving it reusable; Move
 * separately plays a rising, fading text.
 */
#include "game/player/EffectPool.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_tween.h"
#include "game/core/services/BulletManager.h"
#include "game/core/store/DataCtrl.h"

namespace game {

ENGINE_REGISTER(EffectPool)

void EffectPool::Update() {
  times += engine::Time::deltaTime();
  if (times <= DestroyBulletTime) return;
  // Outside mode 1, an expiring Prolife effect leaves a barrier from the pool at its own position,
  // growing to scale 2. If the pool gives none, the effect just ends.
  if (effType == ::game::effType::Prolife && DataCtrl::Instance().CurrentMode != 1)
    if (BulletManager* pool = BulletManager::_Instance)
      if (engine::GameObject* blue = pool->GetGameObjectInDic(pool->BlueBarrier)) {
        blue->transform()->SetPosition(transform()->position());
        engine::Tween::Scale(blue->transform(), {2, 2, 2}, 0.5f);
        if (engine::GameObject* parent = engine::Find("AllEffPool")) blue->transform()->SetParent(parent->transform());
      }
  gameObject()->SetActive(false);
  // Cleared so that the next activation gets its full time.
  times = 0;
}

// Alpha and scale are reset first because an earlier fade leaves the text transparent. The rise is
// relative, from y 100 to 250 for example, so the object must be placed before this call.
void EffectPool::Move() {
  auto* text = GetComponent<engine::Text>();
  if (text) text->color.a = 1;
  transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  if (auto* rt = GetComponent<engine::RectTransform>())
    engine::UITween::AnchorPos(rt, rt->anchoredPosition() + engine::Vector2(0, 150), 0.5f);
  if (text) engine::UITween::Fade(text, 0, 0.5f);
}

}  // namespace game
