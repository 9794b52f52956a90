/*
 * Adds grouped items and a dot row to the paging of PagedScrollView. Start builds the page list
 * first because the number of dots is taken from it; afterwards PageChanged, called by swipes,
 * GotoPage and a shrinking list, moves the marker.
 */
#include "game/ui/ScrollPage.h"

#include "engine/objects.h"
#include "engine/registry.h"

namespace game {

ENGINE_REGISTER(ScrollPage)

namespace {

engine::GameObject* CopyUnder(const engine::GameObject* original, engine::Transform* parent,
                              const engine::Vector3& at) {
  engine::GameObject* copy = engine::Instantiate(original, parent);
  if (!copy) return nullptr;
  engine::Transform* t = copy->transform();
  // Position, rotation and scale are all set, so the copy does not depend on how the original was
  // placed.
  t->SetLocalPosition(at);
  t->SetLocalRotation(engine::IdentityQuat());
  t->SetLocalScale({1, 1, 1});
  copy->SetActive(true);
  return copy;
}

}  // namespace

void ScrollPage::Start() {
  RebuildPages();
  if (!pages.empty()) BuildDots();
}

int ScrollPage::PageCount() const {
  const int per = countPerPage > 0 ? countPerPage : 1;
  const int items = ContentChildren(true);
  // Rounds up, so a part-filled page counts: 13 items at 6 a page give 18 / 6 = 3. No items give
  // 0.
  return (items + per - 1) / per;
}

void ScrollPage::BuildDots() {
  engine::Transform* parent = indicatorObj.get();
  const engine::GameObject* dot = indiPlat.get();
  if (!parent || !dot) return;
  const int c = static_cast<int>(pages.size());
  // Centres the row on the parent's origin. At distance 50, three dots start at -50 and four at 50
  // × (0.5 - 2) = -75.
  const float x0 = c % 2 == 1 ? indicatorDis * static_cast<float>(-(c / 2)) : indicatorDis * (0.5f - c / 2);
  for (int i = 0; i < c; ++i)
    if (CopyUnder(dot, parent, {x0 + indicatorDis * static_cast<float>(i), 0, 0})) ++dots_;
  // Copied after the dots, so that the marker does not take a child index ahead of them;
  // PageChanged finds a page's dot by child index.
  if (const engine::GameObject* mark = indicator.get(); mark && parent->childCount() > 0)
    marker_ = CopyUnder(mark, parent, parent->GetChild(0)->localPosition());
}

void ScrollPage::PageChanged() {
  engine::GameObject* mark = marker_.get();
  engine::Transform* parent = indicatorObj.get();
  if (!mark || !parent || index < 0 || index >= dots_ || index >= parent->childCount()) return;
  mark->transform()->SetLocalPosition(parent->GetChild(index)->localPosition());
}

void ScrollPage::GotoPage(int idx) {
  if (idx < 0 || idx >= static_cast<int>(pages.size())) return;
  index = idx;
  targethorizontal = pages[static_cast<size_t>(idx)];
  PageChanged();
}

}  // namespace game
