// The finish of a normal level: the win camera (its template, its blends,
// its timing), the win handling that fills the success panel, raises the
// level and the streak and rates the level, and what it stores.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/GameOverCamera.h"
#include "game/ui/Msg.h"
#include "game/ui/UILanguage.h"
#include "tests/shots/shots_fixture.h"

namespace {

using shots_test::kFrame;
using shots_test::WinRun;

engine::VirtualCamera* Live() {
  engine::Camera* cam = engine::Camera::main();
  auto* brain = cam ? cam->gameObject()->GetComponent<engine::CameraBrain>() : nullptr;
  return brain ? brain->activeVirtualCamera() : nullptr;
}

TEST(WinCamera, TheNormalSequenceBlendsThroughItsCamerasAndBooksTheWinAfterAbout3Point11Seconds) {
  WinRun run(3);
  ASSERT_TRUE(run.started);
  run.board()->CurrentLVEnemyCount = 200;
  run.board()->DropEnemyCount = 20;
  run.BeforeGoal();
  ASSERT_TRUE(run.game->RunUntil([&] { return run.board()->isSuccess; }, 1));
  EXPECT_FALSE(run.player()->isPerfect);
  engine::GameObject* shot = engine::Find("GameOverCamera(Clone)");
  ASSERT_NE(shot, nullptr) << "the normal template";
  EXPECT_EQ(engine::Find("PerfectGameOverCamera(Clone)"), nullptr);
  auto* sequence = shot->GetComponent<game::GameOverCamera>();
  ASSERT_TRUE(sequence->FinshCallBack) << "the win is handed to the sequence";
  // The template sits 7 behind the player, on its line.
  run.Frames(1);
  const engine::Vector3 player = run.rig()->transform()->GetChild(0)->position();
  EXPECT_NEAR(shot->transform()->position().z, run.rig()->transform()->position().z - 7, 1e-3f);
  EXPECT_NEAR(shot->transform()->position().x, player.x, 1e-3f);
  // camera2 first, then 3, 5 and 1; the last one holds the camera when the win is booked.
  EXPECT_FALSE(run.PanelShown());
  run.game->RunSeconds(0.2f);
  EXPECT_EQ(Live(), sequence->camera2->GetComponent<engine::VirtualCamera>());
  const int frames = run.FramesUntilPanel(4);
  ASSERT_GT(frames, 0);
  const float seconds = 0.2f + frames * kFrame;
  EXPECT_NEAR(seconds, 3.11f, 0.05f);
  EXPECT_EQ(Live(), sequence->camera1->GetComponent<engine::VirtualCamera>());
  const engine::Vector3 cam = engine::Camera::main()->transform()->position();
  EXPECT_LT(engine::Distance(cam, sequence->camera1->transform()->position()), 1e-2f) << "blended to its pose";
  EXPECT_EQ(run.player()->state, game::CarState::Win);
}

TEST(WinCamera, EveryBlockDestroyedOrbitsThreeSecondsThenThePerfectSequenceBooksTheWinIn1Point2Seconds) {
  WinRun run(3);
  ASSERT_TRUE(run.started);
  run.board()->CurrentLVEnemyCount = 100;
  run.board()->DropEnemyCount = 100;
  run.BeforeGoal();
  ASSERT_TRUE(run.game->RunUntil([&] { return run.board()->isSuccess; }, 1));
  EXPECT_TRUE(run.player()->isPerfect);
  EXPECT_TRUE(run.player()->CameraRotate) << "the orbit first";
  ASSERT_TRUE(run.game->RunUntil([] { return engine::Find("PerfectGameOverCamera(Clone)") != nullptr; }, 3.5f));
  EXPECT_EQ(engine::Find("GameOverCamera(Clone)"), nullptr);
  const int frames = run.FramesUntilPanel(2);
  ASSERT_GT(frames, 0);
  EXPECT_NEAR(frames * kFrame, 1.2f + kFrame, 0.05f) << "from the frame the template is made";
  auto* sequence = engine::Find("PerfectGameOverCamera(Clone)")->GetComponent<game::GameOverCamera>();
  EXPECT_EQ(Live(), sequence->camera1->GetComponent<engine::VirtualCamera>());
  // A second finish in the same scene plays nothing more.
  run.board()->GameWinCameraAnimationShow([] { FAIL() << "once per scene"; });
  run.Frames(200);
}

}  // namespace
