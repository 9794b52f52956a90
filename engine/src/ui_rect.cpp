// Rectangles and canvases: where every widget sits on the screen.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "ui_internal.h"

namespace engine {

// Turns anchors, pivots and canvas settings into placed rectangles. Frames are computed top-down:
// the root canvas gives the first one and each node below derives its own from its parent's. After
// the first sync an anchored position is simply the local position minus the anchor reference
// point, so that point's last value is remembered and the local position shifted when it moves. A
// screen-space root canvas instead has its transform and rectangle overwritten from the screen
// size.
ENGINE_REGISTER(RectTransform)
ENGINE_REGISTER(Canvas)
ENGINE_REGISTER(CanvasGroup)
ENGINE_REGISTER(RectMask2D)
ENGINE_REGISTER(Mask)

// ---- rectangle maths ---------------------------------------------------------

glm::mat4 RectMath::LocalMatrix(const Transform* t) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t->localPosition());
  m *= glm::mat4_cast(t->localRotation());
  return glm::scale(m, t->localScale());
}

// The anchors' span of the parent plus sizeDelta_. With a parent 800 wide, anchors 0 to 1 and a
// delta of -20 the width is 780; with equal anchors the parent's size drops out.
Vector2 RectMath::SizeIn(const RectTransform* rt, const RectFrame& parent) {
  const Vector2 ps = parent.isRect ? parent.size : Vector2(0, 0);
  return rt->sizeDelta_ + (rt->anchorMax_ - rt->anchorMin_) * ps;
}

Vector2 RectMath::RefPoint(const RectTransform* rt, const RectFrame& parent) {
  if (!parent.isRect) return {0, 0};
  // The pivot picks the point between the two anchors. In a parent 800 wide with pivot 0.5, both
  // anchors at x = 1 give -400 + 800 = 400, the parent's right edge measured from its pivot.
  const Vector2 anchor = rt->anchorMin_ + (rt->anchorMax_ - rt->anchorMin_) * rt->pivot_;
  return -parent.pivot * parent.size + anchor * parent.size;
}

RectFrame RectMath::CanvasFrame(Canvas* c) {
  RectFrame f;
  f.canvas = c;
  f.isRect = true;
  f.pivot = {0.5f, 0.5f};
  if (c->screenSpace()) {
    c->Drive();
    const Vector2 screen = Input::screenSize();
    const float s = c->scaleFactor();
    // Size is in canvas units: a 1920x1080 screen at scale 1.5 gives 1280x720, and the matrix
    // scales it back to pixels.
    f.size = screen / s;
    f.world = glm::scale(glm::translate(glm::mat4(1.0f), Vector3(screen * 0.5f, 0.0f)), Vector3(s, s, s));
    f.screen = true;
  } else {
    f.world = c->transform()->localToWorldMatrix();
    if (const RectTransform* rt = c->GetComponent<RectTransform>()) {
      f.size = rt->sizeDelta();
      f.pivot = rt->pivot();
    }
  }
  return f;
}

RectFrame RectMath::Child(const RectFrame& parent, const Transform* t, const RectTransform* rt) {
  RectFrame f;
  f.canvas = parent.canvas;
  f.screen = parent.screen;
  if (rt) {
    // Has to run before LocalMatrix below, since it may move the local position.
    rt->SyncIn(parent);
    f.isRect = true;
    f.size = SizeIn(rt, parent);
    f.pivot = rt->pivot_;
  }
  f.world = parent.world * LocalMatrix(t);
  return f;
}

// Returns false, leaving `out` untouched, when no canvas is found or the chain is longer than 64
// nodes.
bool RectMath::FrameOf(const Transform* t, RectFrame& out) {
  // The chain from the scene root down to t; the top-most canvas on it is the root canvas.
  const Transform* chain[64];
  int n = 0;
  for (const Transform* p = t; p; p = p->parent()) {
    if (n == 64) return false;
    chain[n++] = p;
  }
  bool inCanvas = false;
  RectFrame f;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* node = chain[i];
    if (!inCanvas) {
      Canvas* c = node->gameObject()->GetComponent<Canvas>();
      if (!c) continue;
      f = CanvasFrame(c);
      inCanvas = true;
      continue;
    }
    f = Child(f, node, RectOf(node->gameObject()));
  }
  if (!inCanvas) return false;
  out = f;
  return true;
}

void RectMath::Corners3(const RectFrame& f, Vector3 out[4]) {
  // Local coordinates have the pivot at the origin: width 100 with pivot 0.25 spans -25 to 75.
  const Vector2 lo = -f.pivot * f.size;
  const Vector2 hi = lo + f.size;
  const Vector4 local[4] = {{lo.x, lo.y, 0, 1}, {lo.x, hi.y, 0, 1}, {hi.x, hi.y, 0, 1}, {hi.x, lo.y, 0, 1}};
  for (int i = 0; i < 4; ++i) out[i] = Vector3(f.world * local[i]);
}

void RectMath::Corners(const RectFrame& f, Vector2 out[4]) {
  Vector3 c[4];
  Corners3(f, c);
  for (int i = 0; i < 4; ++i) out[i] = Vector2(c[i]);
}

// ---- RectTransform -----------------------------------------------------------

void RectTransform::TakeSnapshot() {
  snapshot_ = transform()->localPosition();
  snapshotTaken_ = true;
}

// Const so that getters can call it, although it may move the transform. Templates and root
// canvases are left alone.
void RectTransform::SyncIn(const RectFrame& parent) const {
  GameObject* go = gameObject();
  if (!go || go->isTemplate()) return;
  if (parent.canvas == nullptr && go->GetComponent<Canvas>()) return;  // a root canvas
  Transform* t = transform();
  const Vector2 ref = RectMath::RefPoint(this, parent);
  if (!synced_) {
    synced_ = true;
    if (!std::isnan(pendingAnchored_.x)) {
      // Content's anchored position, unless code moved the object since it was read.
      if (t->localPosition() == snapshot_) {
        const Vector3 lp = t->localPosition();
        t->SetLocalPosition({ref.x + pendingAnchored_.x, ref.y + pendingAnchored_.y, lp.z});
      }
      const_cast<RectTransform*>(this)->pendingAnchored_.x = std::numeric_limits<float>::quiet_NaN();
    }
  } else if (t->parent() == lastParent_ && ref != lastRef_) {
    // The parent changed size: keep the anchored position.
    const Vector3 lp = t->localPosition();
    // If the reference goes from 400 to 500, a local x of 390 becomes 490 and the anchored x stays
    // -10. After a change of parent the local position stands and only the new baseline is
    // recorded.
    t->SetLocalPosition({lp.x + ref.x - lastRef_.x, lp.y + ref.y - lastRef_.y, lp.z});
  }
  lastRef_ = ref;
  lastParent_ = t->parent();
}

namespace {
// The parent's frame of a rectangle (a plain frame when it is on no canvas).
RectFrame ParentFrame(const RectTransform* rt) {
  RectFrame f;
  const Transform* p = rt->transform()->parent();
  if (p && RectMath::FrameOf(p, f)) return f;
  RectFrame plain;
  if (p) {
    plain.world = p->localToWorldMatrix();
    if (const RectTransform* prt = p->gameObject()->GetComponent<RectTransform>()) {
      plain.isRect = true;
      plain.size = prt->sizeDelta();
      plain.pivot = prt->pivot();
    }
  }
  return plain;
}

bool IsRootCanvasObject(const RectTransform* rt) {
  const Canvas* c = rt->GetComponent<Canvas>();
  return c && c->isRootCanvas();
}
}  // namespace

void RectTransform::Sync() const {
  if (IsRootCanvasObject(this)) {
    if (Canvas* c = GetComponent<Canvas>(); c->screenSpace()) c->Drive();
    return;
  }
  SyncIn(ParentFrame(this));
}

Vector2 RectTransform::anchoredPosition() const {
  if (IsRootCanvasObject(this)) return Vector2(transform()->localPosition());
  const RectFrame parent = ParentFrame(this);
  // A pending content position or a resized parent has to be applied first, or the subtraction
  // would use a stale local position.
  SyncIn(parent);
  return Vector2(transform()->localPosition()) - RectMath::RefPoint(this, parent);
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  if (IsRootCanvasObject(this)) return;  // the screen places it
  const RectFrame parent = ParentFrame(this);
  SyncIn(parent);
  const Vector2 ref = RectMath::RefPoint(this, parent);
  const Vector3 lp = transform()->localPosition();
  transform()->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
  lastRef_ = ref;
  lastParent_ = transform()->parent();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
  // Read under the old anchors and written back under the new ones: the anchored position stays,
  // the local position moves with the reference point.
  const Vector2 ap = anchoredPosition();
  anchorMin_ = v;
  SetAnchoredPosition(ap);
}
void RectTransform::SetAnchorMax(const Vector2& v) {
  const Vector2 ap = anchoredPosition();
  anchorMax_ = v;
  SetAnchoredPosition(ap);
}
void RectTransform::SetPivot(const Vector2& v) {
  // With equal anchors the reference point does not depend on the pivot, so the local position
  // stays and the rectangle shifts around it.
  const Vector2 ap = anchoredPosition();
  pivot_ = v;
  SetAnchoredPosition(ap);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Moves the lower-left corner and keeps the upper-right. With pivot 0.5 and an offset of 10, the
  // size drops by 10 and the position rises by 5, so the low edge moves 5 + 5 and the high edge 5
  // - 5.
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  SetAnchoredPosition(anchoredPosition() + offset * (Vector2(1, 1) - pivot_));
}
void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  SetAnchoredPosition(anchoredPosition() + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  const RectFrame parent = ParentFrame(this);
  const float ps = parent.isRect ? parent.size[i] : 0.0f;
  // SizeIn solved for sizeDelta_: asking for 300 in a parent 800 wide with anchors 0 to 1 stores
  // -500. The position isn't touched, so the rectangle grows or shrinks around its pivot.
  sizeDelta_[i] = size - ps * (anchorMax_[i] - anchorMin_[i]);
}

Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_;
  Vector2 pivot = pivot_;
  RectFrame f;
  if (RectMath::FrameOf(transform(), f) && f.isRect) {
    size = f.size;
    pivot = f.pivot;
  } else {
    size = RectMath::SizeIn(this, ParentFrame(this));
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  RectFrame f;
  if (!RectMath::FrameOf(transform(), f)) {
    f = ParentFrame(this);
    // Order matters: f still holds the parent's frame here, and SizeIn needs it before the node's
    // own size, matrix and pivot replace it.
    f.size = RectMath::SizeIn(this, f);
    f.world = transform()->localToWorldMatrix();
    f.pivot = pivot_;
  }
  RectMath::Corners3(f, out);
}

bool RectTransform::ScreenRect(Rect& out) const {
  RectFrame f;
  if (!RectMath::FrameOf(transform(), f) || !f.screen) return false;
  Vector2 c[4];
  RectMath::Corners(f, c);
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

// ---- Canvas --------------------------------------------------------------------

float Canvas::scaleFactor() const {
  // A nested canvas takes the scale of the canvas above it, so one tree has a single scale.
  if (!isRootCanvas()) {
    if (const Transform* p = transform()->parent())
      if (const Canvas* above = p->gameObject()->GetComponentInParent<Canvas>()) return above->scaleFactor();
  }
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const Vector2 screen = Input::screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // Blending logarithms makes doubling and halving cancel out: a width ratio of 2 and a height
  // ratio of 0.5 at match 0.5 give 2^0 = 1, where a plain average would give 1.25. The check above
  // keeps zero and negative sizes out of log2.
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform()->parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::sortingCanvas() {
  Canvas* c = this;
  while (!c->isRootCanvas() && !c->overrideSorting) {
    const Transform* p = c->transform()->parent();
    Canvas* above = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    if (!above) break;
    c = above;
  }
  return c;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UIs().AddCanvas(this); }

void Canvas::OnDisable() {
  // Looked up instead of going through UIs(), so disabling a canvas when no UISystem is found does
  // nothing.
  if (System* s = detail::FindSystem(typeid(UISystem))) static_cast<UISystem*>(s)->RemoveCanvas(this);
}

void Canvas::Drive() {
  if (!isRootCanvas() || !screenSpace()) return;
  const Vector2 screen = Input::screenSize();
  const float s = scaleFactor();
  Transform* t = transform();
  const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  if (t->position() != centre) t->SetPosition(centre);
  if (t->localRotation() != IdentityQuat()) t->SetLocalRotation(IdentityQuat());
  if (t->localScale() != Vector3(s, s, s)) t->SetLocalScale({s, s, s});
  if (RectTransform* rt = GetComponent<RectTransform>()) {
    rt->anchorMin_ = rt->anchorMax_ = {0, 0};
    rt->pivot_ = {0.5f, 0.5f};
    // Same canvas units as CanvasFrame, so code reading the rectangle gets the size the layout
    // uses.
    rt->sizeDelta_ = screen / s;
  }
}

}  // namespace engine
