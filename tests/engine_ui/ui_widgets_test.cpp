// Widgets: images, texts, buttons from content, scroll views, sliders, toggles, input fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "engine/ui_tween.h"
#include "engine/world.h"
#include "tests/support/finger.h"
#include "ui_test_util.h"

using namespace engine;
using testsupport::Finger;
using uitest::MakeCanvas;
using uitest::MakeWidget;

namespace {

const Vector2 kCentre{540, 960};

// A receiver for the buttons of the fixture scene.
class ClickCounter : public Behaviour {
 public:
  int total = 0;
  void Add(int n) { total += n; }
  template <class V> static void Methods(V& v) { v("Add", &ClickCounter::Add); }
};
ENGINE_REGISTER(ClickCounter)

// A paged horizontal view as the game's page views work: while no drag runs
// it glides to the target page; a swipe past a third of a page turns it.
class Pager : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
 public:
  int index = 0;
  int pages = 3;
  float target = 0;
  bool dragging = false;
  float startX = 0;
  void OnBeginDrag(const PointerEventData& e) override {
    dragging = true;
    startX = e.position.x;
  }
  void OnEndDrag(const PointerEventData& e) override {
    dragging = false;
    auto* view = GetComponent<ScrollRect>();
    const float page = 1.0f / static_cast<float>(pages - 1);
    const float moved = view->horizontalNormalizedPosition() - static_cast<float>(index) * page;
    if (e.position.x < startX && moved > page / 3) index = std::min(index + 1, pages - 1);
    if (e.position.x > startX && -moved > page / 3) index = std::max(index - 1, 0);
    target = static_cast<float>(index) * page;
  }
  void Update() override {
    if (dragging) return;
    auto* view = GetComponent<ScrollRect>();
    view->SetHorizontalNormalizedPosition(Lerp(view->horizontalNormalizedPosition(), target, Time::deltaTime() * 8));
  }
};
ENGINE_REGISTER(Pager)

struct UIWidgets : ::testing::Test {
  World w{uitest::Options()};
  Finger finger{w};
};

TEST_F(UIWidgets, FillAmountIsClampedAndOtherwiseKeptExactly) {
  Canvas* c = MakeCanvas("C");
  auto* bar = MakeWidget(c, "Bar", {0, 0}, {100, 10});
  const struct {
    float in, out;
  } cases[] = {{0.9f + 0.1f, 1.0f}, {0.3f, 0.3f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
               {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {1e-7f, 1e-7f}};
  for (const auto& tc : cases) {
    bar->SetFillAmount(tc.in);
    EXPECT_EQ(bar->fillAmount(), tc.out) << tc.in;
    DumpFields d;
    bar->Dump(d);
    ASSERT_TRUE(d.fill.has_value());
    EXPECT_EQ(*d.fill, tc.out);
  }
}

TEST_F(UIWidgets, SpritesByNameGiveTheirSizeAndNativeSize) {
  // The fixture's sprites.json lists "Coin" (64 x 48), "PropBG_0" (a picture) and "Plain".
  EXPECT_TRUE(Sprite("Coin").exists());
  EXPECT_EQ(Sprite("Coin").size(), Vector2(64, 48));
  EXPECT_EQ(Sprite("PropBG_0").size(), Vector2(420, 120));
  EXPECT_TRUE(Sprite("Plain").exists());
  EXPECT_EQ(Sprite("Plain").size(), Vector2(0, 0));
  EXPECT_FALSE(Sprite("Nope").exists());
  EXPECT_FALSE(Sprite());

  // A banner image stretched over its parent takes its picture's size, anchored where its minimum anchor was.
  Canvas* c = MakeCanvas("C");
  auto* img = MakeWidget(c, "Banner", {0, 0}, {10, 10});
  RectTransform* rt = img->rectTransform();
  rt->SetAnchorMin({0.5f, 0.25f});
  rt->SetAnchorMax({1, 1});
  img->sprite = "PropBG_0";
  img->SetNativeSize();
  EXPECT_EQ(rt->sizeDelta(), Vector2(420, 120));
  EXPECT_EQ(rt->anchorMax(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(rt->rect().width, 420);
  // No size to take: an unknown sprite or one listed without a size leaves the rectangle alone.
  for (const char* name : {"Nope", "Plain"}) {
    img->sprite = name;
    img->SetNativeSize();
    EXPECT_EQ(rt->sizeDelta(), Vector2(420, 120)) << name;
  }
}

TEST(UIWidgetsFaults, ABrokenSpriteListIsReportedAndImagesShowTheirColours) {
  WorldOptions o = uitest::Options();
  o.assetsDir = std::string(RUNNER_TESTS_DIR) + "/engine_ui/fixtures/broken_sprites";
  World w(o);
  log::StartCapture();
  // A picture path outside the resources is refused: the whole list is dropped with the place named.
  EXPECT_FALSE(Sprite("Coin").exists());
  EXPECT_TRUE(log::CapturedContains("sprites.json: sprites.Sneaky.file: expected a picture path under the resources"));
  log::StopCapture();
  EXPECT_EQ(Sprite("Coin").size(), Vector2(0, 0));
}

TEST_F(UIWidgets, SceneButtonCallsMethodsByNameAndContentPlacesWidgets) {
  ASSERT_TRUE(w.LoadSceneNow(1));
  w.Step();
  GameObject* btn = Find("Canvas/Panel/Btn");
  ASSERT_NE(btn, nullptr);
  // Anchored to the bottom centre of the panel (margins 40 and 100), 200 up.
  Vector2 at;
  ASSERT_TRUE(UI::ScreenCenter(btn, at));
  EXPECT_FLOAT_EQ(at.x, 540);
  EXPECT_FLOAT_EQ(at.y, 100 + 200);
  EXPECT_EQ(btn->GetComponent<RectTransform>()->anchoredPosition(), Vector2(0, 200));
  Vector2 title;
  ASSERT_TRUE(UI::ScreenCenter(Find("Canvas/Panel/Title"), title));
  EXPECT_FLOAT_EQ(title.y, 1920 - 100 - 50 - 60);

  EXPECT_EQ(Find("Canvas/Panel/Title")->GetComponent<Text>()->text, "开始游戏");
  EXPECT_EQ(Find("Canvas/Panel/Bar")->GetComponent<Image>()->fillAmount(), 0.25f);
  DumpFields d;
  btn->GetComponent<Button>()->Dump(d);
  EXPECT_EQ(d.interactable, true);

  ASSERT_TRUE(finger.TapObject(btn));
  EXPECT_EQ(FindObjectOfType<ClickCounter>()->total, 3);
  EXPECT_EQ(Find("Canvas/Panel/Hideable"), nullptr) << "the second call switched it off";
}

TEST_F(UIWidgets, CopiesOfATemplateKeepItsAnchorsUnlessCodeMovesThem) {
  Canvas* c = MakeCanvas("C");
  GameObject* tpl = Resources::Load("UI/Badge");
  ASSERT_NE(tpl, nullptr);
  GameObject* a = Instantiate(tpl, c->transform());
  GameObject* b = Instantiate(tpl, c->transform());
  b->transform()->SetLocalPosition({100, 200, 0});  // code places this one itself
  // Code that only sets z and the scale (a banner put flat on its parent, x and y kept) keeps the content's place.
  GameObject* flat = Instantiate(tpl, c->transform());
  Vector3 lp = flat->transform()->localPosition();
  lp.z = 0;
  flat->transform()->SetLocalPosition(lp);
  flat->transform()->SetLocalScale({1, 1, 1});
  w.Step();
  Vector2 pa, pb, pflat;
  ASSERT_TRUE(UI::ScreenCenter(a, pa));
  EXPECT_EQ(pa, Vector2(1080 - 60, 1920 - 60));
  ASSERT_TRUE(UI::ScreenCenter(b, pb));
  EXPECT_EQ(pb, Vector2(540 + 100, 960 + 200));
  ASSERT_TRUE(UI::ScreenCenter(flat, pflat));
  EXPECT_EQ(pflat, pa);
  // A copy of a live copy lands where the original is.
  GameObject* a2 = Instantiate(a, c->transform());
  Vector2 pa2;
  ASSERT_TRUE(UI::ScreenCenter(a2, pa2));
  EXPECT_EQ(pa2, pa);
}

TEST_F(UIWidgets, ScrollViewFollowsTheDragAndSnapsToThePage) {
  Canvas* c = MakeCanvas("C");
  auto* viewImage = MakeWidget(c, "View", {0, 0}, {1000, 400});
  GameObject* view = viewImage->gameObject();
  view->AddComponent<RectMask2D>();
  auto* content = uitest::MakeRect(view->GetComponent<RectTransform>(), "Content", {0, 0}, {3000, 400})
                      ->GetComponent<RectTransform>();
  content->SetAnchorMin({0, 0.5f});
  content->SetAnchorMax({0, 0.5f});
  content->SetPivot({0, 0.5f});  // anchored at (0, 0): left edges together
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  auto* pager = view->AddComponent<Pager>();
  w.Step();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);

  // Drag 600 px to the left: the content follows the finger from where the
  // drag began (the first move, past the drag threshold).
  finger.Down(kCentre + Vector2(300, 0));
  for (int i = 1; i <= 6; ++i) finger.Move(kCentre + Vector2(300 - 100 * i, 0));
  EXPECT_NEAR(content->anchoredPosition().x, -500, 1e-3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 500.0f / 2000.0f, 1e-4);
  finger.Up();
  EXPECT_EQ(pager->index, 1);
  w.StepSeconds(2);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 0.01f);

  // A short swipe back leaves the page as it is and the view glides back.
  finger.Drag(kCentre, kCentre + Vector2(100, 0), 4);
  EXPECT_EQ(pager->index, 1);
  w.StepSeconds(2);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 0.01f);

  // Content items outside the view are clipped: they take no taps there.
  auto* item = MakeWidget<Button>(content, "Item", {0, 0}, {300, 300});
  item->gameObject()->AddComponent<Image>();
  auto* irt = item->GetComponent<RectTransform>();
  irt->SetAnchorMin({0, 0.5f});
  irt->SetAnchorMax({0, 0.5f});
  irt->SetAnchoredPosition({2900, 0});  // beyond the right edge of the view at page 1
  w.Step();
  Vector2 at;
  ASSERT_TRUE(UI::ScreenCenter(item->gameObject(), at));
  EXPECT_GT(at.x, 1040);
  EXPECT_NE(UI::Raycast(at), item->gameObject());
}

TEST_F(UIWidgets, ClampedScrollViewStopsAtItsEnds) {
  Canvas* c = MakeCanvas("C");
  GameObject* view = MakeWidget(c, "View", {0, 0}, {400, 800})->gameObject();
  auto* content = uitest::MakeRect(view->GetComponent<RectTransform>(), "Content", {0, 0}, {400, 2000})
                      ->GetComponent<RectTransform>();
  content->SetAnchorMin({0.5f, 1});
  content->SetAnchorMax({0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  w.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "the top shows";
  finger.Drag(kCentre, kCentre + Vector2(0, -300), 3);  // pulling down past the top
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  finger.Drag(kCentre + Vector2(0, -380), kCentre + Vector2(0, 940), 12);  // up by 1210: stops at the bottom
  EXPECT_NEAR(content->anchoredPosition().y, 1200, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
}

TEST_F(UIWidgets, SliderTogglesAndInputFields) {
  Canvas* c = MakeCanvas("C");
  // Slider: a 1000 px track; pressing and dragging set the value.
  auto* track = MakeWidget(c, "Track", {0, 400}, {1000, 40});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  GameObject* fill = uitest::MakeRect(track->GetComponent<RectTransform>(), "Fill", {0, 0}, {0, 0});
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  float heard = -1;
  slider->onValueChanged.AddListener([&](float v) { heard = v; });
  w.Step();
  finger.Down({540 + 250, 960 + 400});
  EXPECT_EQ(slider->value(), 8);  // 0.75 of 10, rounded
  finger.Move({540 - 500, 960 + 400});
  finger.Up();
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(slider->fillRect->anchorMax().x, 0);

  // Toggles in a group: one on at a time.
  GameObject* groupObj = uitest::MakeRect(c, "Group", {0, 0}, {10, 10});
  auto* group = groupObj->AddComponent<ToggleGroup>();
  Toggle* t[3];
  for (int i = 0; i < 3; ++i) {
    auto* img = MakeWidget(c, "T" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 200});
    t[i] = img->gameObject()->AddComponent<Toggle>();
    t[i]->SetIsOnWithoutNotify(i == 0);
    t[i]->group = group;
  }
  w.Step();
  finger.TapObject(t[2]->gameObject());
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[2]->isOn());
  finger.TapObject(t[2]->gameObject());
  EXPECT_TRUE(t[2]->isOn()) << "the group keeps one on";

  // Input field: focus by tap, typing through the keyboard hook, digits only.
  auto* fieldImg = MakeWidget(c, "Field", {0, -400}, {600, 100});
  auto* field = fieldImg->gameObject()->AddComponent<InputField>();
  field->contentType = InputContentType::IntegerNumber;
  field->characterLimit = 3;
  auto* label = MakeWidget<Text>(fieldImg->GetComponent<RectTransform>(), "Label", {0, 0}, {600, 100});
  field->textComponent = label;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  w.Step();
  UI::TypeText("12");
  EXPECT_EQ(field->text(), "") << "no focus yet";
  finger.TapObject(field->gameObject());
  UI::TypeText("1a2345");
  EXPECT_EQ(field->text(), "123");
  UI::Backspace();
  UI::Submit();
  EXPECT_EQ(ended, "12");
  EXPECT_EQ(label->text, "12");
  DumpFields d;
  field->Dump(d);
  EXPECT_EQ(d.text, "12");
}

TEST_F(UIWidgets, ButtonColourTransitionFollowsTheFingerAndInteractable) {
  Canvas* c = MakeCanvas("C");
  GameObject* holder = uitest::MakeRect(c, "Holder", {0, 0}, {600, 600});
  auto* img = MakeWidget(holder->GetComponent<RectTransform>(), "Btn", {0, 0}, {300, 300});
  auto* btn = img->gameObject()->AddComponent<Button>();
  btn->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  btn->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
  btn->colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  w.Step();
  EXPECT_EQ(img->tint(), Color::white());
  finger.Down(kCentre);
  EXPECT_EQ(img->tint(), btn->colors.pressedColor);
  finger.Move(kCentre + Vector2(400, 0));  // off the button: no longer over it, still held
  EXPECT_EQ(img->tint(), btn->colors.pressedColor) << "held down until the finger lifts";
  finger.Up();
  EXPECT_EQ(img->tint(), Color::white());

  btn->SetInteractable(false);
  EXPECT_EQ(img->tint(), btn->colors.disabledColor);
  btn->SetInteractable(true);
  EXPECT_EQ(img->tint(), Color::white());
  // A canvas group above that turns interactable off greys the button out too,
  // and turning it back on brings the normal colour back.
  auto* group = holder->AddComponent<CanvasGroup>();
  group->interactable = false;
  w.Step();
  EXPECT_EQ(img->tint(), btn->colors.disabledColor);
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  finger.Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(img->tint(), btn->colors.disabledColor) << "a press does not tint a disabled button";
  group->interactable = true;
  w.Step();
  EXPECT_EQ(img->tint(), Color::white());
  // No transition: the graphic keeps its own colour.
  btn->transition = SelectableTransition::None;
  finger.Down(kCentre);
  EXPECT_EQ(img->tint(), Color::white());
  finger.Up();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIWidgets, WidgetTweensFadeAndFill) {
  Canvas* c = MakeCanvas("C");
  auto* img = MakeWidget(c, "Img", {0, 0}, {10, 10});
  GameObject* panel = uitest::MakeRect(c, "Panel", {0, 0}, {10, 10});
  auto* group = panel->AddComponent<CanvasGroup>();
  UITween::Fade(img, 0.0f, 0.5f).Ease(Ease::Linear);
  UITween::Fade(group, 0.25f, 0.5f).Ease(Ease::Linear);
  UITween::FillAmount(img, 0.0f, 0.5f).Ease(Ease::Linear);
  w.StepSeconds(0.25f);
  EXPECT_NEAR(img->color.a, 0.5f, 0.05f);
  w.StepSeconds(0.5f);
  EXPECT_EQ(img->color.a, 0.0f);
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  // A tween of a destroyed widget goes with it.
  UITween::ToColor(img, Color::red(), 1.0f);
  Destroy(img->gameObject());
  w.StepSeconds(0.5f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
