// Scroll views: content dragged inside a viewport, with elastic edges and inertia.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui_internal.h"

namespace engine {

// Moves a content rectangle inside a viewport in response to drags, code and its own momentum.
// Bounds are measured in the viewport's local space, and CalculateOffset turns them into the
// correction that would bring the content back over the view. The drag handlers place the content
// relative to where the drag began, while LateUpdate measures velocity during the drag and
// afterwards uses it to glide or spring back.
ENGINE_REGISTER(ScrollRect)

namespace {
// Eases an overshoot so that it grows ever more slowly and stays below the view size: 100 past the
// edge of a 100 view yields 100 * (1 - 1 / 1.55), about 35.5. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds2& view, Bounds2& contentBounds) const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  RectFrame vf, cf;
  if (!RectMath::FrameOf(v->transform(), vf) || !RectMath::FrameOf(c->transform(), cf)) return false;
  view.min = -vf.pivot * vf.size;
  view.max = view.min + vf.size;
  // The content's corners in the viewport's space.
  const glm::mat4 toView = glm::inverse(vf.world);
  Vector3 corners[4];
  RectMath::Corners3(cf, corners);
  Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vector3& w : corners) {
    const Vector2 p(toView * Vector4(w, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const Vector2 excess = view.size() - size;
  for (int i = 0; i < 2; ++i) {
    // A view from -50 to 50 and content from 10 to 50 with pivot 1 leave an excess of 60; the
    // centre moves from 30 to 0, so top-aligned content matches the view and needs no correction.
    if (excess[i] > 0) {
      centre[i] -= excess[i] * (cf.pivot[i] - 0.5f);
      size[i] = view.size()[i];
    }
  }
  contentBounds.min = centre - size * 0.5f;
  contentBounds.max = centre + size * 0.5f;
  return true;
}

// What has to be added, after moving by `delta`, to close a gap at the view's edges. If the
// content's top falls from 50 to 30 in a view ending at 50, y is 20. Disabled axes stay 0.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset(0, 0);
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds2 view, cb;
  if (!ComputeBounds(view, cb)) return offset;
  Vector2 lo = cb.min, hi = cb.max;
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    if (lo.x > view.min.x) offset.x = view.min.x - lo.x;
    else if (hi.x < view.max.x) offset.x = view.max.x - hi.x;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    if (hi.y < view.max.y) offset.y = view.max.y - hi.y;
    else if (lo.y > view.min.y) offset.y = view.min.y - lo.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchored(const Vector2& p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  Vector2 next = now;
  if (horizontal) next.x = p.x;
  if (vertical) next.y = p.y;
  if (next == now) return;
  c->SetAnchoredPosition(next);
  onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds2 view, cb;
  if (!ComputeBounds(view, cb)) return 0;
  const float cs = cb.size()[axis], vs = view.size()[axis];
  if (cs <= vs || std::abs(cs - vs) < 1e-5f) return view.min[axis] > cb.min[axis] ? 1.0f : 0.0f;
  // 0 puts the content's low edge on the view's, 1 its high edge: view 0 to 100 with content -50
  // to 250 gives 50 / 200 = 0.25.
  return (view.min[axis] - cb.min[axis]) / (cs - vs);
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
  RectTransform* c = content.get();
  Bounds2 view, cb;
  if (!c || !ComputeBounds(view, cb)) return;
  const float hidden = cb.size()[axis] - view.size()[axis];
  // The reverse of NormalizedOnAxis: 0.25 of 200 hidden units puts the low edge 50 below the
  // view's. `v` isn't clamped, so values outside 0 to 1 go past the edges.
  const float contentMin = view.min[axis] - v * hidden;
  // Content moves in its parent's space; the viewport is normally that parent.
  Vector2 ap = c->anchoredPosition();
  const float next = ap[axis] + contentMin - cb.min[axis];
  if (std::abs(ap[axis] - next) <= 0.01f) return;
  ap[axis] = next;
  c->SetAnchoredPosition(ap);
  // Otherwise a leftover glide would carry the content off the position just set.
  velocity_[axis] = 0;
  onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }

bool ScrollRect::LocalCursor(const Vector2& screen, Vector2& out) const {
  return UI::ScreenPointToLocalPointInRectangle(View(), screen, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!isActiveAndEnabled() || !c) return;
  if (!LocalCursor(e.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !isActiveAndEnabled() || !c) return;
  Vector2 local;
  if (!LocalCursor(e.position, local)) return;
  // Measured from the drag's start, not from the last event, so the eased overshoot isn't fed back
  // into the next step.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds2 view, cb;
    if (ComputeBounds(view, cb)) {
      // `position` is at the edge by now; subtracting the eased part, which has the offset's sign,
      // lets the content stick out again by that much.
      if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
      if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
  }
  SetContentAnchored(position);
}

// velocity_ is kept, so LateUpdate can carry on the motion.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  const Vector2 offset = CalculateOffset({0, 0});
  const Vector2 now = c->anchoredPosition();
  if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
    Vector2 position = now;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(now[axis], now[axis] + offset[axis], speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame length: at a rate of 0.25,
        // half the speed is left after 0.5 s, in one frame or many.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - now);
    SetContentAnchored(position);
  }
  if (dragging_ && inertia && hasPrev_) {
    const Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
    // Smooths the measured speed: a 0.02 s frame moves it 20% of the way, frames of 0.1 s or more
    // take it whole.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
  }
  prevPosition_ = c->anchoredPosition();
  hasPrev_ = true;
}

}  // namespace engine
