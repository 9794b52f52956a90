#include "game/player/EffectPool.h"

#include "engine/gameobject.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "engine/ui_tween.h"
#include "engine/ui_widgets.h"

namespace game {

ENGINE_REGISTER(EffectPool)

void EffectPool::Move() {
  engine::GameObject* go = gameObject();
  go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  engine::Graphic* graphic = go->GetComponentInChildren<engine::Graphic>();
  if (graphic) graphic->color.a = 1;
  if (auto* rt = go->GetComponent<engine::RectTransform>())
    engine::UITween::AnchorPos(rt, rt->anchoredPosition() + engine::Vector2(0, kRise), kDuration);
  engine::TweenHandle fade = graphic ? engine::UITween::Fade(graphic, 0.0f, kDuration)
                                     : engine::Tween::Value(1.0f, 0.0f, kDuration, [](float) {});
  fade.Link(this).OnComplete([go] { go->SetActive(false); });
}

}  // namespace game
