#pragma once
// A paged horizontal scroll view of several items a page, with a row of page
// dots and a marker on the current page's dot. Pages follow the number of
// active items of the view's content (switching items on or off changes the
// page positions at the next frame); the dots are built once, when the view
// is created, and never rebuilt (a page without a dot leaves the marker
// where it is). A swipe's threshold factor is 3.
#include <string>

#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "game/ui/PagedScrollView.h"

namespace game {

class ScrollPage : public PagedScrollView {
 public:
  ScrollPage() : PagedScrollView(4, 3) {}

  engine::Ref<engine::Transform> indicatorObj;  // parent of the page dots and the marker
  engine::Ref<engine::GameObject> indiPlat;     // a page dot (copied)
  engine::Ref<engine::GameObject> indicator;    // the current-page marker (copied)
  float indicatorDis = 50;                      // distance between two dots
  int countPerPage = 6;                         // items per page

  template <class V> void Fields(V& v) {
    PagedScrollView::Fields(v);
    v("indicatorObj", indicatorObj); v("indiPlat", indiPlat); v("indicator", indicator);
    v("indicatorDis", indicatorDis); v("countPerPage", countPerPage);
  }
  template <class V> static void Methods(V& v) { v("GotoPage", &ScrollPage::GotoPage); }

  // The page list and the dots with their marker.
  void Start() override;
  // Jumps the target to page `idx` (an index outside the pages changes nothing).
  void GotoPage(int idx);

  // The marker copy (the last child of indicatorObj), or null.
  engine::GameObject* Marker() const { return marker_.get(); }

 protected:
  int PageCount() const override;
  void PageChanged() override;

 private:
  void BuildDots();
  engine::Ref<engine::GameObject> marker_;
  int dots_ = 0;
};

}  // namespace game
