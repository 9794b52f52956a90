// Raycast filters: a behaviour that lets points through its object and the
// graphics below it.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/objects.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/finger.h"
#include "ui_test_util.h"

namespace {

// Lets points count only right of `fromX` (all of them when it is 0).
class RightHalf : public engine::Behaviour, public engine::ICanvasRaycastFilter {
 public:
  float fromX = 1e9f;  // none by default: the overlay never catches a point
  bool IsRaycastLocationValid(const engine::Vector2& p) override { return p.x >= fromX; }
};

TEST(RaycastFilter, AnOverlayThatNeverCatchesLetsTheButtonBeneathBePressed) {
  engine::World world(uitest::Options());
  engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
  auto* button = uitest::MakeWidget<engine::Button>(canvas, "Button", {0, 0}, {300, 300});
  uitest::MakeWidget(button, "Label", {0, 0}, {100, 100});
  auto* overlay = uitest::MakeWidget(canvas, "Overlay", {0, 0}, {1080, 1920});
  auto* child = uitest::MakeWidget(overlay, "OverlayChild", {0, 0}, {200, 200});
  auto* filter = overlay->gameObject()->AddComponent<RightHalf>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  world.Step();
  const engine::Vector2 centre{540, 960};
  EXPECT_EQ(engine::UI::Raycast(centre), button->transform()->GetChild(0)->gameObject())
      << "through the overlay and its child to the button's label";
  testsupport::Finger finger(world);
  finger.Tap(centre);
  EXPECT_EQ(clicks, 1);

  // A filter that says yes right of the centre: the overlay catches there.
  filter->fromX = 540;
  EXPECT_EQ(engine::UI::Raycast({600, 960}), child->gameObject());
  EXPECT_EQ(engine::UI::Raycast({900, 960}), overlay->gameObject());
  EXPECT_EQ(engine::UI::Raycast({500, 960}), button->transform()->GetChild(0)->gameObject());
  // A disabled filter has no say.
  filter->fromX = 1e9f;
  filter->SetEnabled(false);
  EXPECT_EQ(engine::UI::Raycast(centre), child->gameObject());
  finger.Tap(centre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
