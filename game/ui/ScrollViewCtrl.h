#pragma once
// A paged horizontal scroll view of one page per child of its content (every
// child, active or not), without dots. A swipe's threshold factor is 2.
#include "game/ui/PagedScrollView.h"

namespace game {

class ScrollViewCtrl : public PagedScrollView {
 public:
  ScrollViewCtrl() : PagedScrollView(10, 2) {}

  void Start() override { RebuildPages(); }

 protected:
  int PageCount() const override { return ContentChildren(false); }
};

}  // namespace game
