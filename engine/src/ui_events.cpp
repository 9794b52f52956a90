// The frame's layout of every canvas and the routing of fingers to widgets.
#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/input.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "ui_internal.h"

namespace engine {

// Turns the active screen-space root canvases into sorted layers of draw items, then uses those
// same items to decide which widget a touch meets. FrameBegin drives it: Layout fills pooled
// layers through WalkNode, Hit searches them from the top down, and Press, MoveAndDrag and Release
// call handlers on the hit object or the nearest ancestor that has one. Each finger's state sits
// in pointers_ from first contact to lift. A UIDrawItem pointer holds only until the next Layout,
// so callers take the GameObject from it before any handler runs.
UISystem& UIs() { return GetSystem<UISystem>(); }

// ---- what a component is to the UI ------------------------------------------------

uint8_t UiKindsOf(const Component* c) {
  // Per concrete type, found once: dynamic_cast walks type names and the
  // layout asks for every component of every widget each frame.
  thread_local std::unordered_map<const std::type_info*, uint8_t> cache;
  // typeid on the dereferenced pointer gives the concrete type. type_info objects live as long as
  // the program, so their addresses can serve as keys.
  const std::type_info* type = &typeid(*c);
  if (auto it = cache.find(type); it != cache.end()) return it->second;
  // Kinds are bits, not exclusive values: a Graphic that also implements ICanvasRaycastFilter
  // carries both. A result of 0 is cached too, so non-UI components are also examined once.
  uint8_t k = 0;
  if (dynamic_cast<const Graphic*>(c)) k |= kUiGraphic;
  if (dynamic_cast<const CanvasGroup*>(c)) k |= kUiGroup;
  if (dynamic_cast<const Canvas*>(c)) k |= kUiCanvas;
  if (dynamic_cast<const Selectable*>(c)) k |= kUiSelectable;
  if (dynamic_cast<const Mask*>(c)) k |= kUiMask;
  if (dynamic_cast<const RectMask2D*>(c)) k |= kUiRectMask;
  if (dynamic_cast<const RectTransform*>(c)) k |= kUiRect;
  if (dynamic_cast<const ICanvasRaycastFilter*>(c)) k |= kUiFilter;
  cache.emplace(type, k);
  return k;
}

// Gives null when the object has no live RectTransform; WalkNode passes that null on to
// RectMath::Child.
RectTransform* RectOf(const GameObject* go) {
  for (Component* c : go->components())
    if (!c->isPendingDestroy() && (UiKindsOf(c) & kUiRect)) return static_cast<RectTransform*>(c);
  return nullptr;
}

// ---- layout ----------------------------------------------------------------------

void UISystem::AddCanvas(Canvas* c) {
  // Adding a canvas twice must not list it twice, or Layout would walk its tree and draw it twice.
  for (const Ref<Canvas>& r : canvases_)
    if (r.get() == c) return;
  canvases_.push_back(c);
}

// Expired references are dropped in the same pass.
void UISystem::RemoveCanvas(Canvas* c) {
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

UICanvasLayer* UISystem::NewLayer(Canvas* c) {
  // Layers are held by unique_ptr, so growing the pool for a nested canvas leaves the layer
  // pointers held by outer WalkNode calls valid.
  if (used_ == pool_.size()) pool_.push_back(std::make_unique<UICanvasLayer>());
  UICanvasLayer* l = pool_[used_].get();
  l->seq = used_++;
  l->canvas = c;
  l->order = c->sortingOrder;
  // A nested canvas takes its camera or overlay placement from its topmost canvas, so climb there
  // first; the sorting order stays its own.
  Canvas* root = c;
  while (!root->isRootCanvas()) {
    Canvas* above = root->transform()->parent()->gameObject()->GetComponentInParent<Canvas>();
    if (!above) break;
    root = above;
  }
  l->cameraSpace = root->renderMode == RenderMode::ScreenSpaceCamera;
  // clear() keeps the capacity, so a reused layer seldom allocates.
  l->items.clear();
  return l;
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't overlap give size zero, never negative: spans 0..10 and 20..30 give x0 =
  // 20, x1 = 10, width 0. Overlapping spans 0..100 and 80..180 give x = 80, width 20.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
Rect BoxOf(const Vector2 c[4]) {
  Vector2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
bool InQuad(const Vector2 c[4], const Vector2& p) {
  // Inside when on the same side of all four edges.
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = c[i], b = c[(i + 1) % 4];
    // The sign tells which side of edge a-b the point is on. For the unit square, (0.5, 0.5) gives
    // +0.5 at all four edges, while (2, 0.5) gives +0.5 at the first and -1 at the second, so it
    // is outside. Either winding works, and a point on an edge gives 0 and counts as inside.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    pos |= cross > 0;
    neg |= cross < 0;
  }
  return !(pos && neg);
}
}  // namespace

// Walks depth first and adds a node's item before its children's, so later items lie on top. Walk
// is passed by value: what a group, mask or filter changes here reaches the descendants but not
// the siblings.
void UISystem::WalkNode(UICanvasLayer* layer, const Transform* t, const RectFrame& frame, Walk w, float scale) {
  GameObject* go = t->gameObject();
  // The node's own components: groups, masks, graphics, nested canvases.
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;
  bool masks = false, hideOwnGraphic = false;
  for (Component* c : go->components()) {
    if (c->isPendingDestroy() || !c->isBehaviour()) continue;
    const uint8_t kinds = UiKindsOf(c);
    if (!kinds || !static_cast<Behaviour*>(c)->enabled()) continue;
    // Tested apart from the chain below because a filter may also be a graphic or a mask.
    if (kinds & kUiFilter) w.filtered = true;
    if (kinds & kUiGraphic) {
      if (!graphic) graphic = static_cast<Graphic*>(c);
    } else if (kinds & kUiSelectable) {
      selectable = static_cast<Selectable*>(c);
    } else if (kinds & kUiGroup) {
      auto* cg = static_cast<CanvasGroup*>(c);
      // Ignoring the parents replaces the inherited values outright. Otherwise alphas multiply,
      // 0.5 under 0.5 giving 0.25, and one false flag above is enough to switch interaction or
      // blocking off.
      if (cg->ignoreParentGroups) {
        w.alpha = cg->alpha;
        w.interactable = cg->interactable;
        w.blocks = cg->blocksRaycasts;
      } else {
        w.alpha *= cg->alpha;
        w.interactable = w.interactable && cg->interactable;
        w.blocks = w.blocks && cg->blocksRaycasts;
      }
    } else if (kinds & kUiCanvas) {
      auto* nested = static_cast<Canvas*>(c);
      // From here on, this node's own graphic and its whole subtree go to the new layer and sort
      // with it. The frame's own canvas is left out because it already has its layer.
      if (nested != frame.canvas && nested->overrideSorting) layer = NewLayer(nested);
    } else if (kinds & kUiMask) {
      masks = true;
      hideOwnGraphic = !static_cast<Mask*>(c)->showMaskGraphic;
    } else if (kinds & kUiRectMask) {
      masks = true;
    }
  }
  // Told after the loop, so the group on this same object counts whatever the order of the
  // components.
  if (selectable) selectable->GroupsAllow(w.interactable);
  Vector2 corners[4];
  RectMath::Corners(frame, corners);
  const Rect box = BoxOf(corners);
  if (graphic && !hideOwnGraphic) {
    UIDrawItem item;
    item.graphic = graphic;
    for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
    item.box = box;
    item.clip = w.clip;
    item.clipped = w.clipped;
    // Corners 0-1 must form a vertical edge and 1-2 a horizontal one. Then the box equals the quad
    // and Hit can skip InQuad; a quarter turn fails this test and just takes the slower path.
    item.axisAligned = std::abs(corners[0].x - corners[1].x) < 1e-3f && std::abs(corners[1].y - corners[2].y) < 1e-3f;
    item.alpha = w.alpha;
    item.raycast = graphic->raycastTarget && w.blocks && frame.screen;
    item.filtered = w.filtered;
    item.size = frame.size;
    item.scale = scale;
    layer->items.push_back(item);
  }
  // The clip is narrowed only after the node's own item is stored, so a mask clips its children
  // but not its own graphic. Nested masks intersect. The clip is the bounding box, also for a
  // rotated mask.
  if (masks) {
    w.clip = w.clipped ? Intersect(w.clip, box) : box;
    w.clipped = true;
  }
  for (const Transform* child : t->children()) {
    GameObject* cg = child->gameObject();
    if (!cg->activeSelf() || cg->isPendingDestroy()) continue;
    const RectFrame cf = RectMath::Child(frame, child, RectOf(cg));
    WalkNode(layer, child, cf, w, scale);
  }
}

void UISystem::Layout() {
  // Hands every pooled layer back for reuse, which ends the life of all items from the previous
  // layout.
  used_ = 0;
  ordered_.clear();
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  canvasScratch_ = canvases_;  // a canvas made while laying out waits for the next frame; no allocation once sized
  for (const Ref<Canvas>& r : canvasScratch_) {
    Canvas* c = r.get();
    // Nested canvases are skipped here because the walk from their root reaches them; starting
    // from them too would lay them out twice.
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->screenSpace()) continue;
    UICanvasLayer* layer = NewLayer(c);
    const RectFrame f = RectMath::CanvasFrame(c);
    WalkNode(layer, c->transform(), f, Walk{}, c->scaleFactor());
  }
  // Pointers are collected once all walks are done, since nested canvases add layers during a
  // walk.
  for (size_t i = 0; i < used_; ++i) ordered_.push_back(pool_[i].get());
  // A total order (seq is unique), so a plain sort is stable and needs no buffer.
  std::sort(ordered_.begin(), ordered_.end(), [](const UICanvasLayer* a, const UICanvasLayer* b) {
    // The order is bottom to top: the renderable layer that comes last is the first one Hit tries.
    if (a->cameraSpace != b->cameraSpace) return a->cameraSpace;  // camera space first, overlays on top
    if (a->order != b->order) return a->order < b->order;
    return a->seq < b->seq;
  });
}

namespace {
// Every enabled raycast filter on the object and above it lets the point count.
bool FiltersAllow(GameObject* go, const Vector2& p) {
  for (Transform* t = go->transform(); t; t = t->parent())
    for (Component* c : t->gameObject()->components()) {
      if (c->isPendingDestroy() || !c->isBehaviour() || !(UiKindsOf(c) & kUiFilter)) continue;
      if (!static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
      // The filter interface is not reached through a plain downcast from Component, hence
      // dynamic_cast. One refusal anywhere up the chain is enough to reject the point.
      if (!dynamic_cast<ICanvasRaycastFilter*>(c)->IsRaycastLocationValid(p)) return false;
    }
  return true;
}
}  // namespace

// Goes through layers and items in reverse, so the topmost match wins. Cheap box and clip tests
// come first; the climb through ancestor filters runs only for items that WalkNode marked as
// filtered. A refused item lets the point fall through to what lies beneath.
const UIDrawItem* UISystem::Hit(const Vector2& p) const {
  for (auto l = ordered_.rbegin(); l != ordered_.rend(); ++l) {
    const std::vector<UIDrawItem>& items = (*l)->items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      const UIDrawItem& d = *it;
      if (!d.raycast || !d.box.Contains(p)) continue;
      if (d.clipped && !d.clip.Contains(p)) continue;
      if (!d.axisAligned && !InQuad(d.corners, p)) continue;
      if (d.filtered && !FiltersAllow(d.graphic->gameObject(), p)) continue;
      return &d;
    }
  }
  return nullptr;
}

bool UISystem::IsPointerOver(int fingerId) const {
  // A negative id asks about any finger. The answer is the raycast stored for the finger by
  // FrameBegin, not a new search.
  for (const auto& [id, ps] : pointers_)
    if ((fingerId < 0 || id == fingerId) && ps.down && ps.data.pointerCurrentRaycast.isValid()) return true;
  return false;
}

// ---- event delivery ------------------------------------------------------------

namespace {

template <class T>
bool CanHandle(const GameObject* go) {
  for (Component* c : go->components()) {
    if (c->isPendingDestroy() || !dynamic_cast<T*>(c)) continue;
    if (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
    return true;
  }
  return false;
}

// Calls `fn` on every handler of T on the object; true when there was one.
template <class T, class F>
bool Execute(GameObject* go, F&& fn) {
  if (!go || go->isPendingDestroy()) return false;
  // A handler may add components (appended; not called now): walk the list
  // by index, without copying it, over the components there were at first.
  const size_t count = go->components().size();
  bool any = false;
  // The second bound covers handlers that remove components. The list is fetched anew on each turn
  // because a handler that adds one may move its storage.
  for (size_t i = 0; i < count && i < go->components().size(); ++i) {
    Component* c = go->components()[i];
    if (c->isPendingDestroy()) continue;
    T* h = dynamic_cast<T*>(c);
    if (!h) continue;
    if (c->isBehaviour() && !static_cast<Behaviour*>(c)->isActiveAndEnabled()) continue;
    fn(h);
    any = true;
  }
  return any;
}

// The object that handles T for `go`: itself or the nearest object above.
template <class T>
GameObject* HandlerOf(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<T>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Only the nearest handling object is called, and the event doesn't climb further. That object is
// returned, so Press can remember who took it.
template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
  GameObject* h = HandlerOf<T>(go);
  if (h) Execute<T>(h, fn);
  return h;
}

bool ShouldStartDrag(const Vector2& press, const Vector2& now, float threshold, bool useThreshold) {
  if (!useThreshold) return true;
  const Vector2 d = now - press;
  // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
  // and just starts the drag.
  return d.x * d.x + d.y * d.y >= threshold * threshold;
}

// Null for objects in separate trees; EnterExit then runs both chains up to their roots.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform() == t || b->transform()->IsChildOf(t)) return t->gameObject();
  return nullptr;
}

}  // namespace

// Moving between siblings A and B under P exits A and enters B, while P hears nothing because both
// loops stop at the common ancestor. Moving from A to P itself only exits A.
void UISystem::EnterExit(PointerEventData& d, GameObject* target) {
  if (!target || !d.pointerEnter) {
    // Loops over a copy, so handlers can't disturb the iteration through d. This list also reaches
    // the ancestors when the entered object itself has been destroyed.
    const std::vector<Ref<GameObject>> hovered = d.hovered;
    for (const Ref<GameObject>& h : hovered)
      Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler* x) { x->OnPointerExit(d); });
    d.hovered.clear();
    if (!target) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  if (d.pointerEnter.get() == target) return;
  GameObject* common = CommonRoot(d.pointerEnter.get(), target);
  if (GameObject* old = d.pointerEnter.get()) {
    for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
      GameObject* g = t->gameObject();
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* x) { x->OnPointerExit(d); });
      std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.get() == g; });
    }
  }
  d.pointerEnter = target;
  for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) {
    GameObject* g = t->gameObject();
    Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler* x) { x->OnPointerEnter(d); });
    // Recorded even when nothing handled the enter, so the list mirrors the whole chain, deepest
    // object first.
    d.hovered.push_back(g);
  }
}

void UISystem::Press(PointerState& ps, GameObject* hit) {
  PointerEventData& d = ps.data;
  ps.down = true;
  // The press state is set before any handler is called, as the handlers receive d.
  d.eligibleForClick = true;
  d.delta = {0, 0};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  EnterExit(d, hit);  // a finger comes over what it presses
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
  // With no down handler, the nearest click handler counts as pressed, so Release has something to
  // compare with.
  if (!pressed) pressed = HandlerOf<IPointerClickHandler>(hit);
  const float now = Time::unscaledTime();
  if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3f) ++d.clickCount;
  else d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  // May be another object than the pressed one, such as a scrolling parent around a button.
  // MoveAndDrag settles which of them keeps the finger.
  d.pointerDrag = HandlerOf<IDragHandler>(hit);
  if (GameObject* drag = d.pointerDrag.get())
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); });
}

void UISystem::MoveAndDrag(PointerState& ps, GameObject* hit) {
  PointerEventData& d = ps.data;
  EnterExit(d, hit);
  GameObject* drag = d.pointerDrag.get();
  if (!d.IsPointerMoving() || !drag) return;
  // Measured from the press position, not the last one, so slow movement adds up to a drag as
  // well.
  if (!d.dragging && ShouldStartDrag(d.pressPosition, d.position, dragThreshold, d.useDragThreshold)) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    d.dragging = true;
  }
  if (!d.dragging) return;
  // A drag by another object than the pressed one takes the finger: no click.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    // The pressed object gets its up event now. Clearing pointerPress keeps Release from sending a
    // second one, and on later moves Execute simply ignores the null.
    Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler* h) { h->OnDrag(d); });
}

void UISystem::Release(PointerState& ps, GameObject* hit) {
  PointerEventData& d = ps.data;
  ps.down = false;
  Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
  GameObject* upHandler = HandlerOf<IPointerClickHandler>(hit);
  // A click needs the release to land on the object that took the press. An object dragging itself
  // stays eligible, so letting go over itself gives a click and no drop.
  if (d.pointerPress.get() == upHandler && d.eligibleForClick) {
    Execute<IPointerClickHandler>(d.pointerPress.get(), [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  } else if (d.pointerDrag && d.dragging) {
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler* h) { h->OnDrop(d); });
  }
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // The end of the drag comes after the drop, and dragging and pointerDrag are cleared only
  // afterwards because this step still needs them.
  if (d.pointerDrag && d.dragging)
    Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(d); });
  d.dragging = false;
  d.pointerDrag = nullptr;
  EnterExit(d, nullptr);  // a lifted finger leaves everything
}

void UISystem::FrameBegin() {
  // Laid out before touches are read, so hits are tested against this frame's positions.
  Layout();
  const int n = Input::touchCount();
  if (n == 0 && pointers_.empty()) return;
  std::vector<int>& seen = seenScratch_;
  seen.clear();
  for (int i = 0; i < n; ++i) {
    const Touch touch = Input::GetTouch(i);
    seen.push_back(touch.fingerId);
    PointerState& ps = pointers_[touch.fingerId];
    PointerEventData& d = ps.data;
    d.pointerId = touch.fingerId;
    d.position = touch.position;
    // A finger not yet down has no earlier position to subtract, so its first delta is zero.
    d.delta = ps.down ? touch.position - ps.last : Vector2(0, 0);
    ps.last = touch.position;
    const UIDrawItem* item = Hit(touch.position);
    GameObject* hit = item ? item->graphic->gameObject() : nullptr;
    d.pointerCurrentRaycast = RaycastResult{hit, touch.position, item ? item->graphic->GetComponentInParent<Canvas>()->sortingOrder : 0};
    switch (touch.phase) {
      case TouchPhase::Began:
        // A new start for a finger still held down closes the old press first, so its handlers get
        // their up and exit events.
        if (ps.down) Release(ps, hit);
        Press(ps, hit);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // Covers a finger whose start was never seen: it is pressed at its present position.
        if (!ps.down) Press(ps, hit);
        MoveAndDrag(ps, hit);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (ps.down) Release(ps, hit);
        break;
    }
  }
  // Fingers that went without an end: lift them where they were.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    PointerState& ps = it->second;
    if (ps.down && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
      const UIDrawItem* item = Hit(ps.last);
      Release(ps, item ? item->graphic->gameObject() : nullptr);
    }
    // Entries last only while the finger is down; fingers lifted in the switch above are removed
    // here too. erase returns the next element, so the iterator stays valid.
    if (!ps.down) it = pointers_.erase(it);
    else ++it;
  }
}

// ---- queries -----------------------------------------------------------------------

bool UI::ScreenCenter(const GameObject* go, Vector2& out) {
  if (!go) return false;
  const RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) return false;
  RectFrame f;
  // An object that has no frame, or whose frame is not on screen, gives false and leaves out
  // untouched.
  if (!RectMath::FrameOf(rt->transform(), f) || !f.screen) return false;
  Vector2 c[4];
  RectMath::Corners(f, c);
  out = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  return true;
}

GameObject* UI::Raycast(const Vector2& screen) {
  UISystem& ui = UIs();
  // Lays out afresh, so changes since the start of the frame count. Item pointers taken earlier no
  // longer hold after this call.
  ui.Layout();
  const UIDrawItem* item = ui.Hit(screen);
  return item ? item->graphic->gameObject() : nullptr;
}

bool UI::IsPointerOverUI(int fingerId) { return UIs().IsPointerOver(fingerId); }

bool UI::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen, Vector2& local) {
  if (!rect) return false;
  RectFrame f;
  if (!RectMath::FrameOf(rect->transform(), f) || !f.screen) return false;
  // The rectangle's plane is z = 0 of its local space; screen points lie on it
  // along the view direction (z), so invert the 2D part of the mapping.
  const glm::mat4& m = f.world;
  // glm indexes column first, so screen x = a * local.x + b * local.y + m[3][0], and y likewise
  // with c and d.
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // A rectangle scaled to nothing or seen edge-on has no inverse; dividing would give infinities
  // or NaN.
  if (std::abs(det) < 1e-12f) return false;
  const Vector2 p = screen - Vector2(m[3][0], m[3][1]);
  // With scale 2 and offset (100, 50), the point (120, 60) gives p = (20, 10), det = 4 and local =
  // (10, 5).
  local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
  return true;
}

// Testing in local space makes rotation and scale work out. Masks, filters and widgets lying on
// top are not considered, unlike in Raycast.
bool UI::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screen) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
  return rect->rect().Contains(local);
}

float UI::dragThreshold() { return UIs().dragThreshold; }
// Clamped because ShouldStartDrag squares it: -10 would otherwise act like 10. At 0 the first
// movement starts a drag.
void UI::SetDragThreshold(float pixels) { UIs().dragThreshold = std::max(0.0f, pixels); }

// Text goes to the focused field; with none focused it is dropped, and Backspace and Submit
// likewise do nothing.
void UI::TypeText(const std::string& utf8) {
  if (InputField* f = UIs().focused.get()) f->Append(utf8);
}
void UI::Backspace() {
  if (InputField* f = UIs().focused.get()) f->Backspace();
}
void UI::Submit() {
  if (InputField* f = UIs().focused.get()) f->EndEdit();
}

}  // namespace engine
