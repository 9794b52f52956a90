/*
 * Turns a free horizontal scroll into discrete pages. Update first matches the page list to the
 * content, then eases the view towards targethorizontal; the drag handlers suspend that easing and
 * pick index and target on release. Derived classes supply PageCount and follow the result through
 * PageChanged.
 */
#include "game/ui/PagedScrollView.h"

#include <algorithm>

#include "engine/gameobject.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

void PagedScrollView::Awake() { rect = GetComponent<engine::ScrollRect>(); }

int PagedScrollView::ContentChildren(bool activeOnly) const {
  const engine::ScrollRect* view = rect.get();
  const engine::RectTransform* content = view ? view->content.get() : nullptr;
  if (!content) return 0;
  const engine::Transform* t = content->gameObject()->transform();
  if (!activeOnly) return t->childCount();
  int n = 0;
  for (const engine::Transform* child : t->children())
    if (child->gameObject()->activeSelf()) ++n;
  return n;
}

void PagedScrollView::RebuildPages() {
  const int n = PageCount();
  // Only the count is compared, because the positions depend on n alone: five pages give 0, 0.25,
  // 0.5, 0.75 and 1. One page is set apart to avoid dividing by zero.
  if (n == 0 || n == static_cast<int>(pages.size())) return;
  pages.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pages[static_cast<size_t>(i)] = n == 1 ? 0.0f : static_cast<float>(i) / (n - 1);
  if (index >= n) {
    index = n - 1;
    targethorizontal = pages[static_cast<size_t>(index)];
    PageChanged();
  }
}

void PagedScrollView::Update() {
  RebuildPages();
  engine::ScrollRect* view = rect.get();
  if (isDrag || pages.empty() || !view) return;
  // The share of the remaining distance covered this frame. Without the clamp a long frame would
  // overshoot: 0.5 s at smooting 4 gives 2, cut to 1, which lands on the target.
  const float t = std::clamp(engine::Time::deltaTime() * smooting, 0.0f, 1.0f);
  const float p = view->horizontalNormalizedPosition();
  view->SetHorizontalNormalizedPosition(p + (targethorizontal - p) * t);
}

void PagedScrollView::OnBeginDrag(const engine::PointerEventData& e) {
  preX = e.position.x;
  isDrag = true;
}

void PagedScrollView::OnEndDrag(const engine::PointerEventData& e) {
  endX = e.position.x;
  isDrag = false;
  const engine::ScrollRect* view = rect.get();
  const int P = static_cast<int>(pages.size());
  if (P == 0 || !view) return;
  index = std::clamp(index, 0, P - 1);
  const float p = view->horizontalNormalizedPosition();
  // With five pages and factor 3 the threshold is 1/15 on page 0 and 1/6 on page 3. The lambda
  // sees index by reference, but the two swipe directions exclude each other, so a release moves
  // one page at most.
  auto past = [&] { return p > 1.0f / static_cast<float>((P - index) * swipeFactor_); };
  if (past() && preX > endX) index = std::min(index + 1, P - 1);
  if (past() && preX < endX) index = std::max(index - 1, 0);
  targethorizontal = pages[static_cast<size_t>(index)];
  PageChanged();
}

}  // namespace game
