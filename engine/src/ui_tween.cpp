// Tweens of widgets: fades, colours, fills and anchored positions.
#include "engine/ui_tween.h"

#include "engine/log.h"

namespace engine {

namespace {
// A value tween that names the widget as its target, so it dies with it.
template <class T>
TweenHandle Own(T* target, TweenHandle h) {
  // With a null target the handle goes back without an owner.
  return target ? h.SetTarget(target) : h;
}
// Logs and returns true for a null widget, so each tween below can leave early with an empty
// handle.
bool Missing(const void* p, const char* what) {
  if (p) return false;
  log::Error(std::string("UITween::") + what + ": no widget");
  return true;
}
}  // namespace

TweenHandle UITween::Fade(Graphic* g, float to, float duration) {
  if (Missing(g, "Fade")) return {};
  Ref<Graphic> ref(g);
  // Both lambdas test ref first, so a step with an empty ref reads 0 and writes nothing.
  return Own(g, Tween::To([ref] { return ref ? ref->color.a : 0.0f; },
                          [ref](float a) { if (ref) ref->color.a = a; }, to, duration));
}

TweenHandle UITween::Fade(CanvasGroup* g, float to, float duration) {
  if (Missing(g, "Fade")) return {};
  Ref<CanvasGroup> ref(g);
  return Own(g, Tween::To([ref] { return ref ? ref->alpha : 0.0f; },
                          [ref](float a) { if (ref) ref->alpha = a; }, to, duration));
}

TweenHandle UITween::ToColor(Graphic* g, const Color& to, float duration) {
  if (Missing(g, "ToColor")) return {};
  Ref<Graphic> ref(g);
  // White is only the start colour for an empty ref.
  return Own(g, Tween::ToColor([ref] { return ref ? ref->color : Color::white(); },
                               [ref](const Color& c) { if (ref) ref->color = c; }, to, duration));
}

TweenHandle UITween::FillAmount(Image* image, float to, float duration) {
  if (Missing(image, "FillAmount")) return {};
  Ref<Image> ref(image);
  // Writing through SetFillAmount keeps a value that runs past either end within 0 to 1.
  return Own(image, Tween::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                              [ref](float v) { if (ref) ref->SetFillAmount(v); }, to, duration));
}

TweenHandle UITween::AnchorPos(RectTransform* rt, const Vector2& to, float duration) {
  if (Missing(rt, "AnchorPos")) return {};
  Ref<RectTransform> ref(rt);
  // Positions have two axes but the tween works on three, so z is filled with 0 on the way in and
  // dropped again when the value is written.
  return Own(rt, Tween::ToVector([ref] { return ref ? Vector3(ref->anchoredPosition(), 0) : Vector3(0); },
                                 [ref](const Vector3& v) { if (ref) ref->SetAnchoredPosition(Vector2(v)); },
                                 Vector3(to, 0), duration));
}

}  // namespace engine
