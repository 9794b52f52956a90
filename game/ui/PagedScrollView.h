#pragma once
// What the two paged horizontal scroll views (ScrollPage, ScrollViewCtrl)
// share: a list of page positions (normalised horizontal positions of the
// view, 0 for one page, else i / (n - 1)), rebuilt every frame from the
// view's content; a glide of the view to the target page while no drag runs;
// and the snap at the end of a swipe.
//
// A swipe moves one page when the view's position at the end of the drag is
// past 1 / ((P - index) × k) (P pages, k a factor of the view) and the finger
// moved that way: a leftward swipe to the next page, a rightward one to the
// previous; otherwise the view glides back to its page. A page list that
// shrinks under the current page takes the last page as the current one
// (and glides there), so nothing reads past the list and the threshold's
// divisor never reaches zero. Without pages a drag's end changes nothing.
//
// The component sits on the scroll view's own object, whose drag events it
// hears beside the ScrollRect.
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"

namespace game {

class PagedScrollView : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> rect;  // the view being paged: its own, taken when created
  std::vector<float> pages;              // normalised horizontal position of each page
  float smooting = 4;                    // speed factor of the glide to the target page
  float targethorizontal = 0;            // the position the view glides to
  bool isDrag = false;                   // a drag is in progress
  int index = 0;                         // the current page
  float preX = 0, endX = 0;              // pointer x at the drag's begin and end

  template <class V> void Fields(V& v) { v("smooting", smooting); }

  void Awake() override;
  // The page list, then the glide.
  void Update() override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

  // n pages from the view's content (0: the list stays as it is).
  void RebuildPages();

 protected:
  PagedScrollView(float smoothing, int swipeFactor) : smooting(smoothing), swipeFactor_(swipeFactor) {}
  // The number of pages the content makes now.
  virtual int PageCount() const = 0;
  // The current page changed (the page-dot marker follows).
  virtual void PageChanged() {}
  int ContentChildren(bool activeOnly) const;

 private:
  int swipeFactor_;
};

}  // namespace game
