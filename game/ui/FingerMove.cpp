/*
 * Update drives the widget by its type. The finger is moved a step per frame, while the text needs
 * Update only once: after that FadeOut and FadeIn keep the pulse going, each starting the other
 * when its tween completes.
 */
#include "game/ui/FingerMove.h"

#include "engine/registry.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_tween.h"
#include "engine/ui_widgets.h"

namespace game {

ENGINE_REGISTER(FingerMove)

void FingerMove::Update() {
  if (type == SkillGuideType::text) {
    // Without this flag every frame would start another fade on the same label.
    if (!pulsing_) {
      pulsing_ = true;
      FadeOut();
    }
    return;
  }
  const float y = transform()->localPosition().y;
  if (y > kTop) transform()->Translate({0, -kStep, 0});
  else if (y < kBottom) transform()->Translate({0, kStep, 0});
}

void FingerMove::FadeOut() {
  engine::Text* label = GetComponent<engine::Text>();
  // With no label the chain ends here, and Update does not start it again because pulsing_ stays
  // set.
  if (!label) return;
  engine::UITween::ToColor(label, {1, 1, 1, 0}, kPulseSeconds).Ease(engine::Ease::InOutQuad).Link(this).OnComplete([this] {
    FadeIn();
  });
}

void FingerMove::FadeIn() {
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) return;
  engine::UITween::ToColor(label, {1, 1, 1, 1}, kPulseSeconds).Ease(engine::Ease::InOutQuad).Link(this).OnComplete([this] {
    FadeOut();
  });
}

void FingerMove::upMove() {
  engine::Tween::MoveY(transform(), kMoveHeight, kPulseSeconds).Ease(engine::Ease::InOutQuad).Link(this).OnComplete([this] {
    DownMove();
  });
}

void FingerMove::DownMove() {
  engine::Tween::MoveY(transform(), kMoveHeight, kPulseSeconds).Ease(engine::Ease::InOutQuad).Link(this).OnComplete([this] {
    upMove();
  });
}

}  // namespace game
