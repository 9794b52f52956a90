// The rig and its run loop on the real game scene: the mover and the camera,
// finger steering inside the road's bounds, the fall below the world.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/core/services/Test.h"
#include "tests/player/player_fixture.h"

namespace {

using player_test::kFrame;
using player_test::PlayerRun;

TEST(Rig, StandsInTheMenuThenRunsAndTheCameraFollowsFromTwentyFiveAhead) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(engine::Find("PLayerNow(Clone)"), r.rig()->gameObject());
  EXPECT_EQ(r.rig()->gameObject()->tag, "PlayerReal");
  EXPECT_EQ(r.player()->transform()->parent(), r.rig()->transform()) << "the player object is the rig's child 0";
  r.Seconds(1);
  EXPECT_EQ(r.player()->state, game::CarState::stay);
  EXPECT_FLOAT_EQ(r.rig()->transform()->position().z, 0) << "no run, no motion";
  EXPECT_NEAR(r.body()->localPosition().y, 0, 0.05f) << "the player stands at the start";

  r.Start();
  EXPECT_EQ(r.player()->state, game::CarState::Run);
  const float speed = r.tuning()->PLayerMoveSpeed;
  ASSERT_GT(speed, 0);
  engine::Transform* cam = engine::Camera::main()->transform();
  const float camZ = cam->position().z;
  r.Frames(10);
  EXPECT_NEAR(r.rig()->transform()->position().z, speed * 10 * kFrame, 1e-3f);
  EXPECT_FLOAT_EQ(cam->position().z, camZ) << "the camera waits for the lead";
  ASSERT_TRUE(r.game->RunUntil([&] { return r.rig()->isResetCameraPos; }, 5));
  const float lead = r.rig()->transform()->position().z - cam->position().z;
  EXPECT_GE(lead, game::Car::cameraDistanceWithPlayer);
  EXPECT_LT(lead, game::Car::cameraDistanceWithPlayer + speed * kFrame + 1e-3f);
  r.Frames(30);
  EXPECT_NEAR(r.rig()->transform()->position().z - cam->position().z, lead, 1e-3f)
      << "from then on at the rig's speed";
  // The start camera move: 2 s to the play angles and height, then full forward steering.
  EXPECT_FALSE(r.run()->isStartGames);
  r.Seconds(2);
  EXPECT_TRUE(r.run()->isStartGames);
  EXPECT_NEAR(cam->position().y, 21.2f, 1e-3f);
}

TEST(Rig, OfficialTypeNeitherMovesNorFires) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.tuning()->type = game::GameType::official;
  const float z = r.rig()->transform()->position().z;
  r.Seconds(1);
  EXPECT_FLOAT_EQ(r.rig()->transform()->position().z, z);
  EXPECT_EQ(r.ActiveCopies(r.WeaponKey()), 0);
}

// Where the finger is, in the world, at the player's depth.
engine::Vector3 FingerPoint(const PlayerRun& r, engine::Vector2 p) {
  return engine::Camera::main()->ScreenToWorldPoint({p.x, p.y, r.player()->Zpoint});
}

TEST(Steering, FollowsTheFingerSixFoldSidewaysAndSlowlyForwardUntilTheStartMoveEnds) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  testsupport::Finger& f = *r.finger;
  const engine::Vector3 start = r.body()->localPosition();
  f.Down({540, 700});
  EXPECT_NEAR(engine::Distance(r.player()->lastPoint, FingerPoint(r, {540, 700})), 0, 1e-3f)
      << "the first frame only records the point";
  EXPECT_FLOAT_EQ(r.body()->localPosition().x, start.x);

  // Sideways: 6 times the finger's world motion.
  const engine::Vector3 a = FingerPoint(r, {540, 700}), b = FingerPoint(r, {580, 700});
  f.Move({580, 700});
  EXPECT_NEAR(r.body()->localPosition().x - start.x, 6 * (b.x - a.x), 1e-3f);
  // Held still: no motion.
  const engine::Vector3 held = r.body()->localPosition();
  r.Frames(3);
  EXPECT_NEAR(r.body()->localPosition().x, held.x, 1e-4f);
  EXPECT_NEAR(r.body()->localPosition().z, held.z, 1e-4f);
  // Forward before the start camera move completes: 1.2 times.
  const engine::Vector3 c = FingerPoint(r, {580, 700}), d = FingerPoint(r, {580, 730});
  f.Move({580, 730});
  EXPECT_NEAR(r.body()->localPosition().z - held.z, 1.2f * (d.y - c.y), 1e-3f);
  f.Up();
  ASSERT_TRUE(r.game->RunUntil([&] { return r.run()->isStartGames; }, 3));
  // After it: 6.5 times.
  f.Down({580, 700});
  const engine::Vector3 before = r.body()->localPosition();
  const engine::Vector3 e = FingerPoint(r, {580, 700}), g = FingerPoint(r, {580, 720});
  f.Move({580, 720});
  EXPECT_NEAR(r.body()->localPosition().z - before.z, 6.5f * (g.y - e.y), 1e-3f);
  f.Up();
}

TEST(Steering, StaysInsideTheRoadsBoundsAndIgnoresTwoFingers) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  ASSERT_TRUE(r.game->RunUntil([&] { return r.run()->isStartGames; }, 3));
  testsupport::Finger& f = *r.finger;
  f.DragFor({540, 700}, {1060, 700}, 0.3f);
  EXPECT_FLOAT_EQ(r.body()->localPosition().x, 7) << "steering to x 9 and beyond leaves the player at 7";
  f.DragFor({1060, 700}, {0, 700}, 0.3f);
  EXPECT_FLOAT_EQ(r.body()->localPosition().x, -7);
  f.DragFor({540, 200}, {540, 1900}, 0.3f);
  EXPECT_FLOAT_EQ(r.body()->localPosition().z, 15);
  f.DragFor({540, 1900}, {540, 0}, 0.3f);
  EXPECT_FLOAT_EQ(r.body()->localPosition().z, 0);
  r.Frames(10);
  EXPECT_NEAR(r.body()->localPosition().y, 0, 0.05f) << "at the edge the player still stands on the road";

  // Two fingers down: no steering, and the last point is kept.
  testsupport::Finger second(*r.game, 1);
  f.Down({540, 700});
  second.Down({300, 300});
  const engine::Vector3 kept = r.player()->lastPoint;
  const float x = r.body()->localPosition().x;
  f.Move({900, 700});
  EXPECT_FLOAT_EQ(r.body()->localPosition().x, x);
  EXPECT_EQ(r.player()->lastPoint, kept);
  second.Up();
  f.Up();
}

TEST(Rig, RunningOffTheRoadFallsAndDiesOnce) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start(1, /*road=*/false);
  r.Road(-30, 90);
  r.FreeFall();  // on a moving road the player falls where the road ends
  // The road ends at z 90: the player runs off it and falls.
  ASSERT_TRUE(r.game->RunUntil([&] { return r.Dead(); }, 15));
  EXPECT_LT(r.body()->localPosition().y, -50);
  EXPECT_FALSE(r.rig()->gameObject()->activeSelf()) << "death hides the whole rig";
  EXPECT_EQ(r.Copies("ResidueBoom"), 1) << "one break-apart copy";
  r.player()->PLayerDied();  // a second death in the same life does nothing
  r.Seconds(2);
  EXPECT_EQ(r.Copies("ResidueBoom"), 1);
  EXPECT_TRUE(engine::Find("Canvas/UIManager/gameover")) << "the revive offer appears";
}

}  // namespace
