#pragma once
// Tweens of widgets, on the generic value tweens of tween.h: each reads its
// start value when it starts and dies with its widget.
//
//   engine::UITween::Fade(tipsImage, 0.0f, 0.5f).OnComplete([this] { Hide(); });
#include "engine/tween.h"
#include "engine/ui.h"

namespace engine {

class UITween {
 public:
  // Alpha of an image's or a text's colour, or of a canvas group.
  static TweenHandle Fade(Graphic* g, float to, float duration);
  static TweenHandle Fade(CanvasGroup* g, float to, float duration);
  static TweenHandle ToColor(Graphic* g, const Color& to, float duration);
  static TweenHandle FillAmount(Image* image, float to, float duration);
  static TweenHandle AnchorPos(RectTransform* rt, const Vector2& to, float duration);
};

}  // namespace engine
