// Cameras: conversions, the main camera, virtual cameras and blends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/ease.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/world.h"

using namespace engine;

namespace {

WorldOptions Quiet() {
  WorldOptions o;
  o.logToStderr = false;
  return o;
}

Camera* MakeCamera(const std::string& name, const Vector3& at, const Vector3& euler, const std::string& tag = "MainCamera") {
  GameObject* go = CreateGameObject(name);
  go->tag = tag;
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles(euler);
  return go->AddComponent<Camera>();
}

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST(Camera, WorldToScreenOfScreenToWorldReturnsThePoint) {
  World w(Quiet());
  ASSERT_EQ(Input::screenSize(), Vector2(1080, 1920));
  Camera* cam = MakeCamera("Main Camera", {3, 21.2f, -25}, {20, 10, 0});
  struct Case { const char* what; bool ortho; Vector4 rect; };
  for (Case c : {Case{"perspective", false, {0, 0, 1, 1}}, Case{"orthographic", true, {0, 0, 1, 1}},
                 Case{"perspective, part of the screen", false, {0.25f, 0.1f, 0.5f, 0.6f}}}) {
    cam->orthographic = c.ortho;
    cam->rect = c.rect;
    for (Vector3 s : {Vector3(540, 960, 10), Vector3(0, 0, 0.5f), Vector3(1080, 1920, 300), Vector3(77, 1500, 42)}) {
      Vector3 world = cam->ScreenToWorldPoint(s);
      ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z), c.what);
      Vector3 v = cam->WorldToViewportPoint(world);
      ExpectNear(cam->ViewportToWorldPoint(v), world, 1e-3f * std::max(1.0f, s.z), c.what);
    }
  }
}

TEST(Camera, KnownProjections) {
  World w(Quiet());
  Camera* cam = MakeCamera("Main Camera", {0, 0, 0}, {0, 0, 0});
  // Straight ahead lands in the middle of the screen, its depth the distance along forward.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f, "ahead");
  // The top edge of a 60 degree view at depth d is d * tan(30 degrees) up.
  float top = 10 * std::tan(glm::radians(30.0f));
  ExpectNear(cam->WorldToViewportPoint({0, top, 10}), {0.5f, 1, 10}, 1e-4f, "top edge");
  float right = top * 1080.0f / 1920.0f;
  ExpectNear(cam->WorldToViewportPoint({right, 0, 10}), {1, 0.5f, 10}, 1e-4f, "right edge");
  // Behind the camera the depth is negative.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);
  // A ray through a screen point passes through its world point at every depth.
  Ray r = cam->ScreenPointToRay({100, 1800, 0});
  Vector3 p = cam->ScreenToWorldPoint({100, 1800, 37});
  Vector3 toP = glm::normalize(p - r.origin);
  ExpectNear(toP, r.direction, 1e-4f, "ray");
  EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4f);
  // Orthographic: the view is 2 * size high whatever the depth.
  cam->orthographic = true;
  cam->orthographicSize = 5;
  ExpectNear(cam->WorldToViewportPoint({0, 5, 3}), {0.5f, 1, 3}, 1e-5f, "ortho top");
  ExpectNear(cam->WorldToViewportPoint({0, 5, 300}), {0.5f, 1, 300}, 1e-5f, "ortho top far");
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  World w(Quiet());
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("UICamera", {0, 0, 0}, {0, 0, 0}, "Untagged");
  Camera* a = MakeCamera("A", {0, 0, 0}, {0, 0, 0});
  Camera* b = MakeCamera("B", {0, 0, 0}, {0, 0, 0});
  (void)ui;
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  a->SetEnabled(true);  // enabled again: now after b
  EXPECT_EQ(Camera::main(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), a);
}

namespace {

VirtualCamera* MakeVirtual(const std::string& name, const Vector3& at, const Vector3& euler, bool active = true) {
  GameObject* go = CreateGameObject(name);
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles(euler);
  auto* v = go->AddComponent<VirtualCamera>();
  go->SetActive(active);
  return v;
}

}  // namespace

TEST(Camera, BlendBetweenVirtualCamerasFollowsItsEasing) {
  World w(Quiet());
  Camera* cam = MakeCamera("Main Camera", {0, 20, -25}, {20, 0, 0});
  auto* brain = cam->gameObject()->AddComponent<CameraBrain>();
  EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
  brain->defaultBlend.time = 1;
  VirtualCamera* from = MakeVirtual("Camera", {0, 10, 0}, {0, 0, 0});
  VirtualCamera* to = MakeVirtual("camera2", {10, 10, 0}, {0, 90, 0}, false);
  w.Step();
  // The first live camera is cut to.
  ExpectNear(cam->transform()->position(), {0, 10, 0}, 1e-5f, "cut to the first");
  EXPECT_TRUE(from->isLive());
  to->gameObject()->SetActive(true);  // switched on last: it goes live
  w.Step();                           // the blend starts here
  EXPECT_TRUE(to->isLive());
  EXPECT_TRUE(brain->isBlending());
  ExpectNear(cam->transform()->position(), {0, 10, 0}, 1e-4f, "blend start");
  w.StepSeconds(0.25f);  // 15 frames
  float quarter = Evaluate(Ease::InOutSine, 0.25f);
  EXPECT_NEAR(cam->transform()->position().x, 10 * quarter, 0.02f);
  w.StepSeconds(0.25f);
  EXPECT_NEAR(cam->transform()->position().x, 5, 0.02f);  // half way at half time: the curve is symmetric
  EXPECT_NEAR(cam->transform()->eulerAngles().y, 45, 0.2f);
  w.StepSeconds(0.5f);
  ExpectNear(cam->transform()->position(), {10, 10, 0}, 1e-4f, "on target at 1 s");
  EXPECT_NEAR(cam->transform()->eulerAngles().y, 90, 1e-2f);
  EXPECT_FALSE(brain->isBlending());
  // The camera then follows the live one.
  to->transform()->SetPosition({12, 10, 0});
  w.Step();
  ExpectNear(cam->transform()->position(), {12, 10, 0}, 1e-5f, "follows");
}

TEST(Camera, PriorityCutAndBlendInterrupted) {
  World w(Quiet());
  Camera* cam = MakeCamera("Main Camera", {0, 0, 0}, {0, 0, 0});
  auto* brain = cam->gameObject()->AddComponent<CameraBrain>();
  brain->defaultBlend = {CameraBlendStyle::Linear, 1};
  VirtualCamera* high = MakeVirtual("High", {0, 0, 0}, {0, 0, 0});
  high->priority = 20;
  VirtualCamera* low = MakeVirtual("Low", {100, 0, 0}, {0, 0, 0});  // newer but lower: stays out
  w.Step();
  EXPECT_TRUE(high->isLive());
  EXPECT_FALSE(low->isLive());
  // Linear blend interrupted half way: the next blend starts from where the camera is.
  high->priority = 0;
  w.Step();
  w.StepSeconds(0.5f);
  float mid = cam->transform()->position().x;
  EXPECT_NEAR(mid, 50, 0.5f);
  VirtualCamera* third = MakeVirtual("Third", {0, 50, 0}, {0, 0, 0});
  w.Step();
  EXPECT_TRUE(third->isLive());
  ExpectNear(cam->transform()->position(), {mid, 0, 0}, 1e-3f, "restart from the mix");
  w.StepSeconds(1);
  ExpectNear(cam->transform()->position(), {0, 50, 0}, 1e-4f, "third");
  // A cut style jumps at once.
  brain->defaultBlend.style = CameraBlendStyle::Cut;
  third->gameObject()->SetActive(false);
  w.Step();
  ExpectNear(cam->transform()->position(), {100, 0, 0}, 1e-4f, "cut");
}

TEST(Camera, ABrainAddedAtRunTimeTakesEachBlendAsItWasWhenTheSwitchCame) {
  // The win sequence: the main camera gets a brain, a virtual camera is made
  // at its pose (the cut to it shows nothing), and presets are switched on
  // one after another, the default blend changed before each switch.
  World w(Quiet());
  Camera* cam = MakeCamera("Main Camera", {0, 21.2f, -25}, {20, 0, 0});
  w.Step();
  auto* brain = cam->gameObject()->AddComponent<CameraBrain>();
  MakeVirtual("Camera", cam->transform()->position(), cam->transform()->eulerAngles());
  VirtualCamera* two = MakeVirtual("camera2", {10, 5, 0}, {0, 0, 0}, false);
  VirtualCamera* three = MakeVirtual("camera3", {-10, 5, 0}, {0, 0, 0}, false);
  w.Step();
  ExpectNear(cam->transform()->position(), {0, 21.2f, -25}, 1e-4f, "the cut to the camera's own pose");
  brain->defaultBlend = {CameraBlendStyle::Linear, 1.5f};
  two->gameObject()->SetActive(true);
  w.Step();                // the 1.5 s blend starts
  brain->defaultBlend.time = 0.1f;  // changed during the blend: only the next one uses it
  w.StepSeconds(0.75f);
  ExpectNear(cam->transform()->position(), {5, 13.1f, -12.5f}, 0.05f, "half way through 1.5 s");
  three->gameObject()->SetActive(true);
  w.Step();
  w.StepSeconds(0.1f);
  ExpectNear(cam->transform()->position(), {-10, 5, 0}, 1e-4f, "the 0.1 s blend is over");
  EXPECT_FALSE(brain->isBlending());
}
