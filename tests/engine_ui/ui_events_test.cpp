// Pointer events: hit testing, click, drag and drop, enter and exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/finger.h"
#include "tests/support/test_game.h"
#include "ui_test_util.h"

using namespace engine;
using testsupport::Finger;
using uitest::MakeCanvas;
using uitest::MakeWidget;

namespace {

std::vector<std::string> g_log;

// Logs every pointer event it gets as "name:event".
class EventLogger : public Behaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IDropHandler {
 public:
  void Note(const char* what) { g_log.push_back(name() + ":" + what); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
  void OnDrag(const PointerEventData&) override {
    if (g_log.empty() || g_log.back() != name() + ":drag") Note("drag");
  }
  void OnEndDrag(const PointerEventData&) override { Note("end"); }
  void OnDrop(const PointerEventData& e) override {
    Note("drop");
    droppedFrom = e.pointerDrag ? e.pointerDrag->name : "";
  }
  std::string droppedFrom;
};

// Only a drop target.
class DropSlot : public Behaviour, public IDropHandler {
 public:
  void OnDrop(const PointerEventData& e) override {
    g_log.push_back(name() + ":drop<-" + (e.pointerDrag ? e.pointerDrag->name : std::string("?")));
  }
};

// Centre of the 1080 x 1920 headless screen.
const Vector2 kCentre{540, 960};

struct UIEvents : ::testing::Test {
  World w{uitest::Options()};
  Finger finger{w};
  void SetUp() override { g_log.clear(); }
};

// The log without enter and exit.
std::vector<std::string> PressAndDragEvents() {
  std::vector<std::string> out;
  for (const std::string& s : g_log)
    if (s.find(":enter") == std::string::npos && s.find(":exit") == std::string::npos) out.push_back(s);
  return out;
}

TEST_F(UIEvents, TapHitsTheTopMostTargetNotTheOneUnderIt) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  // Created first but on the higher canvas: it covers everything on "Low".
  auto* popup = MakeWidget<Button>(high, "Popup", {200, 0}, {300, 300});
  popup->gameObject()->AddComponent<Image>();
  auto* under = MakeWidget(low, "Under", {0, 0}, {600, 600});
  auto* over = MakeWidget(low, "Over", {0, 0}, {200, 200});  // later sibling: drawn on top
  auto* b1 = under->gameObject()->AddComponent<Button>();
  auto* b2 = over->gameObject()->AddComponent<Button>();
  int n1 = 0, n2 = 0, n3 = 0;
  b1->onClick.AddListener([&] { ++n1; });
  b2->onClick.AddListener([&] { ++n2; });
  popup->onClick.AddListener([&] { ++n3; });
  w.Step();

  finger.Tap(kCentre);  // Over and Under both contain it; Over is on top
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 1);
  finger.Tap(kCentre + Vector2(-250, 0));  // only Under
  EXPECT_EQ(n1, 1);
  finger.Tap(kCentre + Vector2(250, 0));  // Under and Popup: Popup's canvas sorts higher
  EXPECT_EQ(n3, 1);
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(UI::Raycast(kCentre + Vector2(250, 0)), popup->gameObject());
  // Moving Over before Under in the hierarchy puts it beneath.
  over->transform()->SetAsFirstSibling();
  finger.Tap(kCentre);
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(n2, 1);
}

TEST_F(UIEvents, CanvasGroupThatBlocksNoRaycastsLetsTheTapThrough) {
  Canvas* c = MakeCanvas("C");
  auto* back = MakeWidget<Button>(c, "Back", {0, 0}, {400, 400});
  back->gameObject()->AddComponent<Image>();
  auto* cover = MakeWidget(c, "Cover", {0, 0}, {800, 800});
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  int n = 0;
  back->onClick.AddListener([&] { ++n; });
  w.Step();

  finger.Tap(kCentre);
  EXPECT_EQ(n, 0) << "the cover takes the tap";
  group->blocksRaycasts = false;
  finger.Tap(kCentre);
  EXPECT_EQ(n, 1);
  // A raycast target switched off passes it on as well.
  group->blocksRaycasts = true;
  cover->raycastTarget = false;
  finger.Tap(kCentre);
  EXPECT_EQ(n, 2);
}

TEST_F(UIEvents, InactiveOrNonInteractableButtonIgnoresTheTap) {
  struct Case {
    const char* what;
    void (*change)(Button* b, GameObject* holder);
    int backClicks;  // a button that is not there lets the tap reach the one behind
  };
  const Case cases[] = {
      {"object inactive", [](Button* b, GameObject*) { b->gameObject()->SetActive(false); }, 1},
      {"parent inactive", [](Button*, GameObject* holder) { holder->SetActive(false); }, 1},
      {"not interactable", [](Button* b, GameObject*) { b->SetInteractable(false); }, 0},
      {"button disabled", [](Button* b, GameObject*) { b->SetEnabled(false); }, 0},
      {"group not interactable",
       [](Button*, GameObject* holder) { holder->AddComponent<CanvasGroup>()->interactable = false; }, 0},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    World world{uitest::Options()};
    Finger f{world};
    Canvas* c = MakeCanvas("C");
    auto* back = MakeWidget<Button>(c, "Back", {0, 0}, {600, 600});
    back->gameObject()->AddComponent<Image>();
    GameObject* holder = uitest::MakeRect(c, "Holder", {0, 0}, {400, 400});
    auto* front = MakeWidget<Button>(holder->GetComponent<RectTransform>(), "Front", {0, 0}, {200, 200});
    front->gameObject()->AddComponent<Image>();
    int nBack = 0, nFront = 0;
    back->onClick.AddListener([&] { ++nBack; });
    front->onClick.AddListener([&] { ++nFront; });
    world.Step();
    f.Tap(kCentre);
    ASSERT_EQ(nFront, 1);
    tc.change(front, holder);
    f.Tap(kCentre);
    EXPECT_EQ(nFront, 1);
    EXPECT_EQ(nBack, tc.backClicks);
  }
}

TEST_F(UIEvents, NestedCanvasesMasksAndGroupsShapeTheHitTest) {
  // A nested canvas that overrides the sorting draws in its own order.
  Canvas* a = MakeCanvas("A", 0);
  Canvas* b = MakeCanvas("B", 5);
  GameObject* nestedObj = uitest::MakeRect(a, "Nested", {0, 0}, {1080, 1920});
  auto* nested = nestedObj->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  auto* inNested = MakeWidget(nested, "InNested", {0, 600}, {200, 200});
  auto* inB = MakeWidget(b, "InB", {0, 600}, {200, 200});
  const Vector2 top = kCentre + Vector2(0, 600);
  w.Step();
  EXPECT_EQ(UI::Raycast(top), inNested->gameObject());
  nested->overrideSorting = false;  // now part of A, below B
  EXPECT_EQ(UI::Raycast(top), inB->gameObject());

  // A mask that hides its own graphic takes no taps and clips its children.
  auto* under = MakeWidget(a, "Under", {0, 0}, {600, 600});
  auto* maskImg = MakeWidget(a, "Masked", {0, 0}, {300, 300});
  auto* mask = maskImg->gameObject()->AddComponent<Mask>();
  auto* child = MakeWidget(maskImg->GetComponent<RectTransform>(), "Child", {200, 0}, {200, 200});
  w.Step();
  EXPECT_EQ(UI::Raycast(kCentre), maskImg->gameObject());
  EXPECT_EQ(UI::Raycast(kCentre + Vector2(120, 0)), child->gameObject()) << "inside the mask";
  EXPECT_EQ(UI::Raycast(kCentre + Vector2(250, 0)), under->gameObject()) << "the child's part outside the mask";
  mask->showMaskGraphic = false;
  EXPECT_EQ(UI::Raycast(kCentre + Vector2(-100, 0)), under->gameObject());
  mask->SetEnabled(false);
  EXPECT_EQ(UI::Raycast(kCentre + Vector2(250, 0)), child->gameObject()) << "no mask, no clip";

  // Groups: a group that ignores its parents blocks again; a disabled group counts for nothing.
  GameObject* outer = uitest::MakeRect(a, "Outer", {0, -600}, {400, 400});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  outerGroup->blocksRaycasts = false;
  GameObject* inner = uitest::MakeRect(outer->GetComponent<RectTransform>(), "Inner", {0, 0}, {400, 400});
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  auto* leaf = MakeWidget(inner->GetComponent<RectTransform>(), "Leaf", {0, 0}, {200, 200});
  const Vector2 low = kCentre + Vector2(0, -600);
  EXPECT_EQ(UI::Raycast(low), nullptr);
  innerGroup->ignoreParentGroups = true;
  EXPECT_EQ(UI::Raycast(low), leaf->gameObject());
  innerGroup->ignoreParentGroups = false;
  outerGroup->SetEnabled(false);
  EXPECT_EQ(UI::Raycast(low), leaf->gameObject());
}

TEST_F(UIEvents, DragAndDropReachTheDraggedObjectAndTheTargetUnderTheFinger) {
  Canvas* c = MakeCanvas("C");
  auto* slotA = MakeWidget(c, "SlotA", {-300, 0}, {200, 200});
  slotA->gameObject()->AddComponent<DropSlot>();
  auto* slotB = MakeWidget(c, "SlotB", {300, 0}, {200, 200});
  slotB->gameObject()->AddComponent<DropSlot>();
  auto* item = MakeWidget(c, "Item", {-300, 0}, {150, 150});
  item->gameObject()->AddComponent<EventLogger>();
  // The item follows the finger, as a dragged tile does; it takes no raycasts while dragged.
  w.Step();

  finger.Down(kCentre + Vector2(-300, 0));
  item->raycastTarget = false;
  for (int i = 1; i <= 6; ++i) finger.Move(kCentre + Vector2(-300 + 100 * i, 0));
  finger.Up();
  const std::vector<std::string> expected = {"Item:down", "Item:begin", "Item:drag", "Item:up", "SlotB:drop<-Item",
                                             "Item:end"};
  EXPECT_EQ(PressAndDragEvents(), expected);
}

// The shared finger: a named object is tapped at its centre through the hit
// test (a covered one is not pressed), and a drag over S seconds moves once a
// frame, on a World or a TestGame alike.
TEST_F(UIEvents, TheFingerTapsByNameThroughTheHitTestAndDragsOverSeconds) {
  Canvas* c = MakeCanvas("C");
  auto* target = MakeWidget<Button>(c, "Target", {-300, 0}, {200, 200});
  target->gameObject()->AddComponent<Image>();
  auto* cover = MakeWidget<Button>(c, "Cover", {300, 0}, {300, 300});
  cover->gameObject()->AddComponent<Image>();
  auto* hidden = MakeWidget<Button>(c, "Hidden", {300, 0}, {100, 100});  // under Cover
  hidden->transform()->SetAsFirstSibling();
  hidden->gameObject()->AddComponent<Image>();
  int targetClicks = 0, coverClicks = 0, hiddenClicks = 0;
  target->onClick.AddListener([&] { ++targetClicks; });
  cover->onClick.AddListener([&] { ++coverClicks; });
  hidden->onClick.AddListener([&] { ++hiddenClicks; });
  auto* item = MakeWidget(c, "Item", {0, -500}, {150, 150});
  item->gameObject()->AddComponent<EventLogger>();
  w.Step();

  EXPECT_TRUE(finger.Tap("C/Target"));
  EXPECT_TRUE(finger.Tap("Hidden"));
  EXPECT_EQ(targetClicks, 1);
  EXPECT_EQ(hiddenClicks, 0) << "the cover is on top";
  EXPECT_EQ(coverClicks, 1);
  const int64_t frame = Time::frameCount();
  EXPECT_FALSE(finger.Tap("NoSuchObject"));
  EXPECT_EQ(Time::frameCount(), frame) << "nothing fed";

  g_log.clear();
  finger.DragFor(kCentre + Vector2(0, -500), kCentre + Vector2(300, -500), 0.5f);
  EXPECT_EQ(Time::frameCount(), frame + 32) << "down, 30 moves, up";
  EXPECT_EQ(finger.at, kCentre + Vector2(300, -500));
  // Leaving the item's rectangle on the way (an exit) splits the drags in two.
  EXPECT_EQ(PressAndDragEvents(), (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag", "Item:drag",
                                                            "Item:up", "Item:end"}));

  testsupport::TestGame game({.loadFirstScene = false});
  Canvas* gc = MakeCanvas("GameCanvas");
  auto* start = MakeWidget<Button>(gc, "StartBtn", {0, 0}, {200, 200});
  start->gameObject()->AddComponent<Image>();
  int starts = 0;
  start->onClick.AddListener([&] { ++starts; });
  game.Step();
  Finger gameFinger(game);
  EXPECT_TRUE(gameFinger.Tap("StartBtn"));
  EXPECT_EQ(starts, 1);
}

TEST_F(UIEvents, SmallMovesAreAClickAndADragByAnotherObjectCancelsTheClick) {
  Canvas* c = MakeCanvas("C");
  auto* list = MakeWidget(c, "List", {0, 0}, {800, 800});
  list->gameObject()->AddComponent<ScrollRect>();  // drags the list, not the button
  auto* btn = MakeWidget<Button>(list->GetComponent<RectTransform>(), "Btn", {0, 0}, {300, 300});
  btn->gameObject()->AddComponent<Image>();
  int n = 0;
  btn->onClick.AddListener([&] { ++n; });
  w.Step();

  finger.Drag(kCentre, kCentre + Vector2(5, 0), 2);  // below the drag threshold
  EXPECT_EQ(n, 1);
  finger.Drag(kCentre, kCentre + Vector2(120, 0), 4);
  EXPECT_EQ(n, 1) << "the scroll view took the finger over";
}

namespace {

// A dragged tile that tells its board on pointer down and up, as the merge tiles do.
class Tile : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool pressed = false, released = false;
  void OnPointerDown(const PointerEventData&) override { pressed = true; }
  void OnPointerUp(const PointerEventData&) override { released = true; }
};

// The board: in its Update it sees the tile's handlers of this frame together
// with the pointer's state of this frame.
class Board : public Behaviour {
 public:
  Ref<Tile> tile;
  std::vector<std::string> seen;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) seen.push_back(std::string("down, tile pressed ") + (tile->pressed ? "yes" : "no"));
    if (Input::GetMouseButtonUp(0)) seen.push_back(std::string("up, tile released ") + (tile->released ? "yes" : "no"));
  }
};

}  // namespace

TEST_F(UIEvents, HandlersOfAFrameRunBeforeItsUpdates) {
  Canvas* c = MakeCanvas("C");
  auto* img = MakeWidget(c, "Tile", {0, 0}, {200, 200});
  auto* tile = img->gameObject()->AddComponent<Tile>();
  auto* board = CreateGameObject("Board")->AddComponent<Board>();
  board->tile = tile;
  w.Step();
  finger.Down(kCentre);
  finger.Move(kCentre + Vector2(300, 0));  // dropped elsewhere
  finger.Up();
  EXPECT_EQ(board->seen, (std::vector<std::string>{"down, tile pressed yes", "up, tile released yes"}));
}

TEST_F(UIEvents, EnterAndExitFollowTheFingerAcrossNestedObjects) {
  Canvas* c = MakeCanvas("C");
  auto* outer = MakeWidget(c, "Outer", {0, 0}, {800, 400});
  outer->gameObject()->AddComponent<EventLogger>();
  auto* inner = MakeWidget(outer->GetComponent<RectTransform>(), "Inner", {200, 0}, {200, 200});
  inner->gameObject()->AddComponent<EventLogger>();
  w.Step();
  finger.Down(kCentre + Vector2(-200, 0));
  finger.Move(kCentre + Vector2(200, 0));   // into Inner: Outer stays entered
  finger.Move(kCentre + Vector2(-200, 0));  // back out of Inner
  g_log.erase(std::remove_if(g_log.begin(), g_log.end(),
                             [](const std::string& s) { return s.find(":enter") == std::string::npos &&
                                                               s.find(":exit") == std::string::npos; }),
              g_log.end());
  const std::vector<std::string> expected = {"Outer:enter", "Inner:enter", "Inner:exit"};
  EXPECT_EQ(g_log, expected);
  finger.Up();
  EXPECT_EQ(g_log.back(), "Outer:exit");
}

TEST_F(UIEvents, ScreenCenterFollowsAnchorsPivotScaleAndTheCanvasScale) {
  Canvas* c = MakeCanvas("C");
  GameObject* go = uitest::MakeRect(c, "TopRight", {0, 0}, {200, 100});
  auto* rt = go->GetComponent<RectTransform>();
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetAnchoredPosition({-20, -40});
  Vector2 at;
  ASSERT_TRUE(UI::ScreenCenter(go, at));
  EXPECT_FLOAT_EQ(at.x, 1080 - 20 - 100);
  EXPECT_FLOAT_EQ(at.y, 1920 - 40 - 50);
  go->transform()->SetLocalScale({2, 2, 1});  // scales about the pivot
  ASSERT_TRUE(UI::ScreenCenter(go, at));
  EXPECT_FLOAT_EQ(at.x, 1080 - 20 - 200);

  // A half-size screen of the same shape halves everything; the corner stays anchored.
  Input::SetScreenSize({540, 960});
  w.Step();
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
  ASSERT_TRUE(UI::ScreenCenter(go, at));
  EXPECT_FLOAT_EQ(at.x, (1080 - 20 - 200) * 0.5f);
  // A wider screen with the width deciding: the canvas is 1080 units wide, taller than before.
  Input::SetScreenSize({1080, 2400});
  w.Step();
  ASSERT_TRUE(UI::ScreenCenter(go, at));
  EXPECT_FLOAT_EQ(at.y, 2400 - 40 - 100);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -40);
  Input::SetScreenSize({1080, 1920});

  // Not on a canvas: no rectangle.
  GameObject* loose = CreateGameObject("Loose");
  loose->AddComponent<RectTransform>();
  EXPECT_FALSE(UI::ScreenCenter(loose, at));
}

TEST_F(UIEvents, StretchedRectanglesAndLocalPointsInThem) {
  Canvas* c = MakeCanvas("C");
  GameObject* panel = uitest::MakeRect(c, "Panel", {0, 0}, {0, 0});
  auto* prt = panel->GetComponent<RectTransform>();
  prt->SetAnchorMin({0, 0});
  prt->SetAnchorMax({1, 1});
  prt->SetOffsetMin({40, 100});   // margins: left 40, bottom 100
  prt->SetOffsetMax({-40, -100});
  const Rect r = prt->rect();
  EXPECT_FLOAT_EQ(r.width, 1000);
  EXPECT_FLOAT_EQ(r.height, 1720);
  Rect screen;
  ASSERT_TRUE(prt->ScreenRect(screen));
  EXPECT_FLOAT_EQ(screen.x, 40);
  EXPECT_FLOAT_EQ(screen.y, 100);

  Vector2 local;
  ASSERT_TRUE(UI::ScreenPointToLocalPointInRectangle(prt, {540 + 100, 960 - 50}, local));
  EXPECT_NEAR(local.x, 100, 1e-3);
  EXPECT_NEAR(local.y, -50, 1e-3);
  EXPECT_TRUE(UI::RectangleContainsScreenPoint(prt, {45, 105}));
  EXPECT_FALSE(UI::RectangleContainsScreenPoint(prt, {30, 105}));
}

}  // namespace
