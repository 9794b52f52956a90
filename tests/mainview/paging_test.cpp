// The paged scroll views on small fixtures: a canvas with one horizontal
// scroll view (500 wide) whose content is three times as wide, its items and
// page dots built in code.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/objects.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/ScrollViewCtrl.h"
#include "tests/engine_ui/ui_test_util.h"
#include "tests/support/finger.h"

namespace {

struct View {
  engine::ScrollRect* rect = nullptr;
  engine::GameObject* content = nullptr;
  std::vector<engine::GameObject*> items;
};

// A scroll view of `items` children, the ScrollRect before the pager `P`.
View MakeView(int items) {
  View v;
  engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
  engine::GameObject* view = uitest::MakeRect(canvas, "View", {0, 0}, {500, 300});
  view->AddComponent<engine::Image>();
  v.content = uitest::MakeRect(view->GetComponent<engine::RectTransform>(), "Content", {0, 0}, {1500, 300});
  v.rect = view->AddComponent<engine::ScrollRect>();
  v.rect->content = v.content->GetComponent<engine::RectTransform>();
  v.rect->viewport = view->GetComponent<engine::RectTransform>();
  v.rect->vertical = false;
  v.rect->inertia = false;
  v.rect->movementType = engine::MovementType::Clamped;
  for (int i = 0; i < items; ++i)
    v.items.push_back(uitest::MakeRect(v.content->GetComponent<engine::RectTransform>(), "Item" + std::to_string(i),
                                       {-700.0f + 100 * i, 0}, {90, 90}));
  return v;
}

// The page dots' parent and templates of the dot and the marker (hidden).
struct Dots {
  engine::GameObject* parent;
  engine::GameObject* dot;
  engine::GameObject* marker;
};

Dots MakeDots() {
  Dots d{engine::CreateGameObject("Indicator"), engine::CreateGameObject("Dot"), engine::CreateGameObject("Marker")};
  d.dot->SetActive(false);
  d.marker->SetActive(false);
  return d;
}

game::ScrollPage* MakePager(View& v, const Dots& d, int perPage = 6) {
  auto* pager = v.rect->gameObject()->AddComponent<game::ScrollPage>();
  pager->countPerPage = perPage;
  pager->indicatorObj = d.parent->transform();
  pager->indiPlat = d.dot;
  pager->indicator = d.marker;
  return pager;
}

engine::PointerEventData At(float x) {
  engine::PointerEventData e;
  e.position = {x, 960};
  return e;
}

// The end of a swipe with the view left at `p`: `dx` < 0 leftward.
void Swipe(game::PagedScrollView* pager, engine::ScrollRect* rect, float p, float dx) {
  pager->OnBeginDrag(At(540));
  rect->SetHorizontalNormalizedPosition(p);
  pager->OnEndDrag(At(540 + dx));
}

float DotX(const Dots& d, int i) { return d.parent->transform()->GetChild(i)->localPosition().x; }

class Paging : public ::testing::Test {
 protected:
  engine::World world{uitest::Options()};
};

TEST_F(Paging, SevenItemsMakeTwoPagesWithTwoDotsAndTheMarkerOnTheFirst) {
  View v = MakeView(7);
  Dots d = MakeDots();
  game::ScrollPage* pager = MakePager(v, d);
  world.Step();
  EXPECT_EQ(pager->pages, (std::vector<float>{0, 1}));
  ASSERT_EQ(d.parent->transform()->childCount(), 3);  // two dots, then the marker
  EXPECT_FLOAT_EQ(DotX(d, 0), -25);
  EXPECT_FLOAT_EQ(DotX(d, 1), 25);
  ASSERT_NE(pager->Marker(), nullptr);
  EXPECT_EQ(pager->Marker()->transform()->GetSiblingIndex(), 2);
  EXPECT_FLOAT_EQ(pager->Marker()->transform()->localPosition().x, -25);
  EXPECT_TRUE(pager->Marker()->activeSelf());
  // Three pages of a row centred on 0.
  View three = MakeView(13);
  Dots d3 = MakeDots();
  MakePager(three, d3);
  world.Step();
  EXPECT_FLOAT_EQ(DotX(d3, 0), -50);
  EXPECT_FLOAT_EQ(DotX(d3, 2), 50);
}

// Three pages at page 0: the threshold is 1/9 of the view's travel.
TEST_F(Paging, ASwipeMovesOnePageOnlyPastItsThreshold) {
  struct Case {
    float p, dx;
    int page;
  };
  for (const Case& c : {Case{0.12f, -200, 1}, Case{0.10f, -200, 0}, Case{0.12f, 200, 0}}) {
    SCOPED_TRACE(c.p);
    View v = MakeView(13);
    Dots d = MakeDots();
    game::ScrollPage* pager = MakePager(v, d);
    world.Step();
    ASSERT_EQ(pager->pages.size(), 3u);
    Swipe(pager, v.rect, c.p, c.dx);
    EXPECT_FALSE(pager->isDrag);
    EXPECT_EQ(pager->index, c.page);
    EXPECT_FLOAT_EQ(pager->targethorizontal, pager->pages[c.page]);
    EXPECT_FLOAT_EQ(pager->Marker()->transform()->localPosition().x, DotX(d, c.page));
    // The view glides to the page.
    for (int i = 0; i < 120; ++i) world.Step();
    EXPECT_NEAR(v.rect->horizontalNormalizedPosition(), pager->pages[c.page], 1e-3f);
  }
  // One page per child (active or not) and a factor of 2: four children at
  // page 3, a rightward swipe with the view at 1 goes back one page (1/2).
  View v = MakeView(4);
  v.items[1]->SetActive(false);
  auto* ctrl = v.rect->gameObject()->AddComponent<game::ScrollViewCtrl>();
  world.Step();
  ASSERT_EQ(ctrl->pages.size(), 4u);
  ctrl->index = 3;
  Swipe(ctrl, v.rect, 1, 200);
  EXPECT_EQ(ctrl->index, 2);
  EXPECT_FLOAT_EQ(ctrl->targethorizontal, 2.0f / 3);
  EXPECT_FLOAT_EQ(ctrl->smooting, 10);
}

// A real finger through the UI's drag events on the view.
TEST_F(Paging, TheFingersDragReachesThePager) {
  View v = MakeView(13);
  Dots d = MakeDots();
  game::ScrollPage* pager = MakePager(v, d);
  world.Step();
  testsupport::Finger finger(world);
  finger.Drag({700, 960}, {400, 960}, 8);  // leftward, 300 of the 1000 to travel
  EXPECT_EQ(pager->index, 1);
  for (int i = 0; i < 120; ++i) world.Step();
  EXPECT_NEAR(v.rect->horizontalNormalizedPosition(), 0.5f, 1e-3f);
}

// Items switched on or off change the pages at the next frame, never the
// dots; a list shrinking under the current page takes its last page.
TEST_F(Paging, ItemsSwitchedOffUnderTheLastPage) {
  View v = MakeView(13);
  Dots d = MakeDots();
  game::ScrollPage* pager = MakePager(v, d);
  world.Step();
  pager->GotoPage(2);
  EXPECT_EQ(pager->index, 2);
  EXPECT_FLOAT_EQ(pager->Marker()->transform()->localPosition().x, 50);
  for (int i = 6; i < 13; ++i) v.items[i]->SetActive(false);
  world.Step();
  EXPECT_EQ(pager->pages, (std::vector<float>{0}));
  EXPECT_EQ(pager->index, 0);
  EXPECT_FLOAT_EQ(pager->targethorizontal, 0);
  EXPECT_FLOAT_EQ(pager->Marker()->transform()->localPosition().x, -50);
  Swipe(pager, v.rect, 0.9f, -200);  // a single page: nowhere to go
  EXPECT_EQ(pager->index, 0);
  // Every item off: the pages stay as they were.
  for (int i = 0; i < 6; ++i) v.items[i]->SetActive(false);
  world.Step();
  EXPECT_EQ(pager->pages.size(), 1u);
  // Nineteen items: four pages, still three dots; a page without a dot
  // leaves the marker where it is.
  for (engine::GameObject* item : v.items) item->SetActive(true);
  for (int i = 13; i < 19; ++i)
    uitest::MakeRect(v.content->GetComponent<engine::RectTransform>(), "Extra", {0, 0}, {90, 90});
  world.Step();
  ASSERT_EQ(pager->pages.size(), 4u);
  EXPECT_EQ(d.parent->transform()->childCount(), 4);
  pager->GotoPage(3);
  EXPECT_EQ(pager->index, 3);
  EXPECT_FLOAT_EQ(pager->targethorizontal, 1);
  EXPECT_FLOAT_EQ(pager->Marker()->transform()->localPosition().x, -50);
  pager->GotoPage(4);  // outside the pages: nothing
  pager->GotoPage(-1);
  EXPECT_EQ(pager->index, 3);
}

TEST_F(Paging, WithoutPagesADragsEndChangesNothing) {
  View v = MakeView(0);
  Dots d = MakeDots();
  game::ScrollPage* pager = MakePager(v, d);
  world.Step();
  EXPECT_TRUE(pager->pages.empty());
  EXPECT_EQ(d.parent->transform()->childCount(), 0) << "no dots";
  Swipe(pager, v.rect, 0.5f, -200);
  EXPECT_EQ(pager->index, 0);
  EXPECT_FLOAT_EQ(pager->targethorizontal, 0);
  pager->GotoPage(0);
  EXPECT_EQ(pager->index, 0);
}

}  // namespace
