// The player's contacts through the real physics: the trigger templates and
// tagged volumes placed on the road before the running player, solid blocks
// in its way, and what each name and tag does.
#include <gtest/gtest.h>

#include <string>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/tween.h"
#include "game/bosses/HpManager.h"
#include "game/core/store/DataObject.h"
#include "tests/player/player_fixture.h"

namespace {

using game::CarState;
using player_test::PlayerRun;

// Each row gets its own PlayerRun, so a death in one row cannot colour the next. The "Die" rows
// are Untagged and the others share the name "Hazard", so the kill volume has to be recognised by
// its name and the hazards by their tags. For example "hammer" kills in Run but not in Invincible,
// while "Die" kills in both.
TEST(Triggers, TheKillVolumeAndHarmfulHazards) {
  // The kill volume acts in every state; the trigger hazards only in Run.
  const struct {
    const char* name;
    const char* tag;
    CarState state;
    bool dies;
  } cases[] = {
      {"Die", "Untagged", CarState::Run, true},         {"Die", "Untagged", CarState::Invincible, true},
      {"Die", "Untagged", CarState::SprintInvincible, true},
      {"Hazard", "hammer", CarState::Run, true},        {"Hazard", "SideBob", CarState::Run, true},
      {"Hazard", "MissileBarrier", CarState::Run, true}, {"Hazard", "BossTankBullet", CarState::Run, true},
      {"Hazard", "BossMonkeyBullet", CarState::Run, true}, {"Hazard", "hammer", CarState::Invincible, false},
      {"Hazard", "SideBob", CarState::TestInvincible, false}, {"Hazard", "MissileBarrier", CarState::Win, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.tag + " " + std::to_string(static_cast<int>(c.state)));
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    r.Start();
    r.Frames(2);
    // The state is assigned before the volume exists, so the first contact is already judged under
    // it. Ten frames then give the running player time to reach a volume placed 2 ahead.
    r.player()->state = c.state;
    r.Volume(c.name, c.tag, true, 2);
    r.Frames(10);
    EXPECT_EQ(r.Dead(), c.dies);
  }
}

// The height at the moment of death tells the two causes apart: the template sits at y -30, so a
// body still above -50 was stopped by it and not by the limit further down.
TEST(Triggers, TheKillVolumeTemplateUnderTheRoadCatchesAFall) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  // Without a road nothing holds the player up on the way to the volume.
  r.Start(1, /*road=*/false);
  r.FreeFall();
  ASSERT_TRUE(r.Place("Prefabs/Run/Triggers/Die", {0, -30, 0}));
  // The run stops as soon as the player is dead, so the position read next is the one at death.
  ASSERT_TRUE(r.game->RunUntil([&] { return r.Dead(); }, 15));
  EXPECT_GT(r.body()->localPosition().y, -50) << "the kill volume, before the fall below the world";
  EXPECT_EQ(r.Copies("ResidueBoom"), 1);
}

// With no boss fight set up, the hole takes the death path: it records its own z in DropPos,
// raises isDongDie and leads to the usual game over panel. The revive then uses the stored z, 100
// + 40 = 140, which lies 30 beyond the start of the second road piece, so there is ground under
// the player again.
TEST(Triggers, AHoleOutsideABossFightIsADeathAndTheRevivePutsThePlayerPastIt) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start(1, /*road=*/false);
  r.FreeFall();
  r.Road(-30, 100);  // a gap from 100 to 110, then the road again
  r.Road(110, 400);
  engine::GameObject* hole = r.Place("Prefabs/Run/Triggers/Dong", {0, 0, 100});
  ASSERT_TRUE(hole);
  ASSERT_TRUE(r.game->RunUntil([&] { return r.Dead(); }, 10));
  EXPECT_TRUE(r.board()->isDongDie);
  EXPECT_FLOAT_EQ(r.player()->DropPos.z, 100) << "the hole's parent";
  EXPECT_EQ(r.Copies("ResidueBoom"), 1) << "one death";
  EXPECT_TRUE(engine::log::CapturedContains("a hole outside a boss fight is a death"));
  // The panel opens some time after the death, and its button can be tapped only once it is up,
  // hence the wait before the tap.
  ASSERT_TRUE(r.game->RunUntil([&] { return r.board()->gameover->activeSelf(); }, 2));
  r.finger->Tap("Canvas/UIManager/gameover/BtnResurgence");  // the free revive of level 1
  r.Seconds(0.55f);  // the revive shows the rig half a second after the press
  EXPECT_TRUE(r.rig()->gameObject()->activeSelf());
  EXPECT_NEAR(r.rig()->transform()->position().z, 140, 0.4f) << "40 past the hole (standing until play resumes)";
  EXPECT_FALSE(r.player()->isDrop);
  // One more second covers the case where the player stands correctly at first but then slips or
  // is moved back and dies again.
  r.Seconds(1);
  EXPECT_FALSE(r.Dead()) << "not back into the hole";
}

// The counterpart of the test above. With a boss fight running and hit points left, the same
// template costs no life: isDrop goes up, the speed goes to 0, the rig is moved past the hole, and
// then the fight flag and the speed return. The checks follow that order in time, so a change to
// one delay shifts the later ones too.
TEST(Triggers, AHoleInABossFightWithHitPointsLeftDropsThePlayerPastIt) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  // Hit points above zero, together with the two boss flags below, are what select the drop over
  // the death.
  auto* hp = engine::CreateGameObject("HpManager")->AddComponent<game::HpManager>();
  hp->totalHP = 100;
  r.player()->isBossBired = true;
  r.player()->isEndBoss = true;
  r.Frames(2);
  // The hole's place is taken from the rig after the two frames, so it is 5 ahead of where the
  // player really is by then.
  const float holeZ = r.rig()->transform()->position().z + 5;
  engine::GameObject* hole = r.Place("Prefabs/Run/Triggers/Dong", {0, 0, holeZ});
  hole->transform()->GetChild(0)->SetLocalPosition({0, 2, 0});  // within reach of the running player
  ASSERT_TRUE(r.game->RunUntil([&] { return r.player()->isDrop; }, 2));
  EXPECT_FALSE(r.Dead());
  // The flag set above is cleared for the length of the drop and has to come back at its end.
  EXPECT_FALSE(r.player()->isEndBoss);
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, 0) << "the player stops";
  EXPECT_FLOAT_EQ(r.player()->DropPos.z, holeZ);
  // Slightly more than the 0.3 s of the move, so that its last step has been applied and the exact
  // comparison of z holds.
  r.Seconds(0.32f);
  EXPECT_FLOAT_EQ(r.rig()->transform()->position().z, holeZ + 40) << "0.3 s later, 40 past the hole";
  EXPECT_EQ(r.body()->localPosition(), engine::Vector3(0, 0, 10));
  // The camera has to jump along with the rig, staying 25 behind it, which is holeZ + 15.
  EXPECT_NEAR(engine::Camera::main()->transform()->position().z, holeZ + 40 - 25, 1e-3f);
  // About 0.82 s after the drop began, the drop is over and the values it suspended are back.
  r.Seconds(0.5f);
  EXPECT_FALSE(r.player()->isDrop);
  EXPECT_TRUE(r.player()->isEndBoss);
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, 30) << "running at 30 again";
}

// A pad has three effects with different lengths: the launch itself, the spring animation that
// ends after 1 s, and the changed bullet lifetime that lasts 4 s. The waits are laid out so that
// each end is seen in turn.
TEST(Triggers, JumpPadsLaunchUpAndShortenTheShotsForFourSeconds) {
  const struct {
    const char* pad;
    // The upward speed expected from the pad.
    float up;
  } cases[] = {{"Jump1", 41}, {"Jump2", 43}, {"Jump3", 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad);
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    r.Start();
    r.Frames(2);
    // A running player's body starts with its axes frozen, as the moving road test checks, so the
    // position is released here to let the launch speed act.
    r.player()->GetComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);  // as a plane fight sets
    r.tuning()->BulletDestroyTime = 0.9f;  // what a skill or a boss phase may have set
    engine::GameObject* pad = r.Ahead(std::string("Prefabs/Run/Triggers/") + c.pad, 1);
    auto* body = r.player()->GetComponent<engine::Rigidbody>();
    float top = 0;
    // The upward speed is highest just after the launch and falls from there, so the peak is
    // collected frame by frame and not read once at the end. For Jump1 it has to lie above 39 and
    // at most at 41.01.
    for (int i = 0; i < 30; ++i) {
      r.Frames(1);
      top = std::max(top, body->velocity().y);
    }
    EXPECT_GT(top, c.up - 2) << "launched upwards";
    EXPECT_LE(top, c.up + 0.01f);
    // The start value 0.9 differs from 1.2 on purpose: only then does the last check prove that
    // the earlier lifetime was saved and restored, and not that some fixed value was written.
    EXPECT_FLOAT_EQ(r.tuning()->BulletDestroyTime, 1.2f);
    auto* spring = pad->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    EXPECT_TRUE(spring->GetBool("ToJump"));
    r.Seconds(1);
    EXPECT_FALSE(spring->GetBool("ToJump")) << "the pad settles after 1 s";
    // Together with the 30 frames and the second before, this passes the 4 s mark, after which the
    // lifetime must be back.
    r.Seconds(3.1f);
    EXPECT_FLOAT_EQ(r.tuning()->BulletDestroyTime, 0.9f) << "the lifetime it had comes back";
  }
}

// The board climbs to y 15 and the player has to end on top of it. The body is released first,
// since with its y position frozen it could not be lifted by the contact.
TEST(Triggers, ARisingBoardCarriesThePlayerUp) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  r.FreeFall();
  r.tuning()->PLayerMoveSpeed = 2;  // slow, so that the player stays on the board
  // The negative distance puts the board's origin 1 behind the player. At speed 2 the player
  // covers about 2.2 in the 1.1 s of the climb.
  engine::GameObject* board = r.Ahead("Prefabs/Run/Triggers/BroadUp", -1);
  r.Frames(2);
  r.Seconds(1.1f);
  EXPECT_NEAR(board->transform()->position().y, 15, 1e-3f);
  EXPECT_GT(r.body()->position().y, 14.5f) << "the player rode it";
}

// Both volumes carry the name "Ride", so the tag alone decides. MoveRoad frees the y axis and
// BackMoveRoad takes that back, which is why they are placed in this order on one body.
TEST(Triggers, MovingRoadsSetTheBodysConstraints) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  auto* body = r.player()->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll) << "the rig moves the player by hand";
  r.Volume("Ride", "MoveRoad", true, 1);
  r.Frames(5);
  // In numbers, 126 & -5 = 122: one bit is cleared and the rotation stays frozen.
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeAll & ~engine::RigidbodyConstraints::FreezePositionY)
      << "all but the y position (the mask -5)";
  r.Volume("Ride", "BackMoveRoad", true, 1);
  r.Frames(5);
  EXPECT_EQ(static_cast<int>(body->constraints()), 126) << "every axis frozen";
}

// Touching the origin hides it, makes the player invincible, freezes the body and clears the road.
// With isRanWanZun set, the touch must change nothing, and the second pass leaves the loop body
// before the arena checks.
TEST(Triggers, TheBossOriginStartsTheArenaUnlessTheGiveUpRoadIsOn) {
  for (const bool giveUp : {false, true}) {
    SCOPED_TRACE(giveUp);
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    r.Start();
    r.Frames(2);
    // Both values are set before the origin is placed, because the contact reads them.
    r.board()->isRanWanZun = giveUp;
    game::DataCtrl::Instance().BossTypeNum = 3;  // the first plane: the road goes too
    engine::GameObject* origin = r.Ahead("Prefabs/Run/BossEnchantment", 1);
    ASSERT_TRUE(origin);
    r.Frames(5);
    if (giveUp) {
      EXPECT_TRUE(origin->activeSelf());
      EXPECT_EQ(r.player()->state, CarState::Run);
      continue;
    }
    EXPECT_FALSE(origin->activeSelf());
    EXPECT_EQ(r.player()->state, CarState::Invincible);
    EXPECT_EQ(static_cast<int>(r.player()->GetComponent<engine::Rigidbody>()->constraints()), 126);
    EXPECT_FALSE(r.run()->PigParent->activeSelf());
    EXPECT_FALSE(engine::Find("AllRoad"));
  }
}

// The rows sit on both sides of the border for a perfect finish: 50 of 100 enemies destroyed is
// enough, 49 of 100 is not. A perfect finish adds the camera orbit, and the rest of the result is
// the same for both.
TEST(Finish, TheGoalLineWinsOnceWithItsCountersAndTheOrbitWhenPerfect) {
  const struct {
    float destroyed, placed;
    bool perfect;
  } cases[] = {{50, 100, true}, {49, 100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destroyed);
    // The counters are handed over with the constructor, so they are stored before the level
    // starts, and both are above zero so that a reset shows.
    PlayerRun r([] {
      engine::Prefs::SetInt("PLayerDiedCount", 2);
      engine::Prefs::SetInt("CurrentLVPLayerDiedCount", 1);
    });
    ASSERT_TRUE(r.ok);
    r.Start(4);  // (4 + 1) is a multiple of 5: the death count goes back to 0
    r.board()->DropEnemyCount = c.destroyed;
    r.board()->CurrentLVEnemyCount = c.placed;
    r.player()->BulletFirePosType = 3;
    r.player()->BulletisBig = true;
    // Taken before the goal is touched, so that the count is checked as a difference and does not
    // depend on its starting value.
    const int daily = game::DataCtrl::Instance().DayThroughLevelNums;
    engine::GameObject* goal = r.Ahead("Prefabs/Run/Levels/End", 3);
    goal->name = "End(Clone)";
    ASSERT_TRUE(r.game->RunUntil([&] { return r.player()->state == CarState::Win; }, 3));
    game::CarMove* p = r.player();
    EXPECT_TRUE(r.board()->isSuccess);
    EXPECT_TRUE(r.board()->isSuccessDrial);
    EXPECT_FALSE(r.board()->CanPLay);
    EXPECT_TRUE(p->IsArriveEndPos);
    EXPECT_TRUE(p->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(p->Fireworks_1->activeSelf());
    EXPECT_EQ(p->isPerfect, c.perfect);
    EXPECT_EQ(p->CameraRotate, c.perfect);
    // The default -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(r.game->PrefInt("PLayerDiedCount", -1), 0);
    EXPECT_EQ(r.game->PrefInt("CurrentLVPLayerDiedCount", -1), 0);
    EXPECT_EQ(r.game->PrefInt("FIRST_LEVELLOSEPASS", -1), 0);
    EXPECT_EQ(game::DataCtrl::Instance().DayThroughLevelNums, daily + 1);
    EXPECT_EQ(p->BulletFirePosType, 1) << "the finish resets the pattern";
    EXPECT_FALSE(p->BulletisBig);
    // The rig stops; the finish is not counted again.
    const float z = r.rig()->transform()->position().z;
    r.Frames(30);
    EXPECT_FLOAT_EQ(r.rig()->transform()->position().z, z);
    // The player's box is off by now, so the physics cannot bring a second contact. The handler is
    // called directly to show that its own guard holds.
    r.player()->OnTriggerEnter(goal->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(game::DataCtrl::Instance().DayThroughLevelNums, daily + 1) << "once per run";
    // The win camera: at once, or after just over 3 s of orbit.
    engine::Light* sun = engine::Find("Directional Light")->GetComponent<engine::Light>();
    const engine::Vector3 idle = r.rig()->LightIdleRotateValue;
    // The orbit has to be finished before the camera and the sun move to their final angles, so a
    // perfect finish waits 3 s longer here.
    r.Seconds(c.perfect ? 3.1f : 0.1f);
    EXPECT_FALSE(p->CameraRotate);
    r.Seconds(2.1f);
    // The angle between the two rotations is compared, since different Euler triples can describe
    // the same rotation.
    EXPECT_LT(engine::Angle(sun->transform()->rotation(), engine::Euler(idle)), 0.1f) << "the sun's idle angles";
  }
}

// The only test here that keeps what the level builder laid, instead of a bare road with a
// hand-placed goal. It shows that the road reaches the goal without a gap and that the goal is met
// on the way.
TEST(Finish, TheFirstLevelAsItsBuilderLaysItRunsToItsGoal) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start(1, /*road=*/false, /*keepLevel=*/true);
  engine::GameObject* goal = engine::Find("End(Clone)");
  ASSERT_TRUE(goal) << "the level builder's goal";
  EXPECT_GT(r.Copies("LibParents"), 0);
  r.player()->state = CarState::Invincible;  // through its blocks
  ASSERT_TRUE(r.game->RunUntil([&] { return r.player()->state == CarState::Win; }, 90));
  // The rig has to stop within 3 of the goal, so a win declared elsewhere on the road would fail.
  EXPECT_NEAR(r.rig()->transform()->position().z, goal->transform()->position().z, 3);
  EXPECT_TRUE(r.board()->isSuccess);
  EXPECT_FALSE(r.Dead());
}

// The total goes back to 0 for one of three reasons: the next level is a multiple of 5 (level 4),
// the total has reached 3, or this level's count has reached 2. The first row meets none of them
// with 2 and 1, so its total stays 2. The count for the level is cleared in each row.
TEST(Finish, TheDeathCountersFollowTheLevelAndTheCounts) {
  const struct {
    int level, died, diedHere, expectDied;
  } cases[] = {{2, 2, 1, 2}, {4, 1, 0, 0}, {2, 3, 0, 0}, {2, 1, 2, 0}};
  for (const auto& c : cases) {
    // Packs the row into one number for the failure message: level 2 with 2 and 1 deaths reads
    // 221.
    SCOPED_TRACE(c.level * 100 + c.died * 10 + c.diedHere);
    PlayerRun r([&] {
      engine::Prefs::SetInt("PLayerDiedCount", c.died);
      engine::Prefs::SetInt("CurrentLVPLayerDiedCount", c.diedHere);
    });
    ASSERT_TRUE(r.ok);
    r.Start(c.level);
    r.Ahead("Prefabs/Run/Levels/End", 3);
    ASSERT_TRUE(r.game->RunUntil([&] { return r.player()->state == CarState::Win; }, 3));
    EXPECT_EQ(r.game->PrefInt("PLayerDiedCount", -1), c.expectDied);
    EXPECT_EQ(r.game->PrefInt("CurrentLVPLayerDiedCount", -1), 0);
  }
}

// These volumes are solid, unlike the trigger hazards above, so the contact arrives as a
// collision. The harmful ones are told by tag and the diamond by its name.
TEST(Collisions, HarmfulSolidsKillOnlyInRunAndDiamondsArePickedUpInEveryState) {
  const char* const harmful[] = {"Enemy",  "CubeBarrier", "DropBarrier", "Wall", "SideBob", "SpecialGlass",
                                 "FuDai", "Lucency", "ProliferationBarrier", "BlowFly", "SpecialHaveHpEnemy",
                                 "BossBullet", "BossTankBullet", "BossJumpBullet", "bossEndBullet",
                                 "BossSuperTuZibulletRig", "BossYuJingBullet"};
  for (const char* tag : harmful) {
    SCOPED_TRACE(tag);
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    r.Start();
    r.Frames(2);
    // Invincible comes first, because a death would end the run and leave nothing for the second
    // half.
    r.player()->state = CarState::Invincible;
    r.Volume("Block", tag, false, 1.5f);
    r.Frames(10);
    EXPECT_FALSE(r.Dead()) << "harmless while invincible";
    r.player()->state = CarState::Run;
    // A new block is placed, as the player may have passed or moved the first one during the ten
    // frames.
    r.Volume("Block", tag, false, 1.5f);
    r.Frames(10);
    EXPECT_TRUE(r.Dead());
  }
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  for (CarState s : {CarState::Run, CarState::SprintInvincible}) {
    r.player()->state = s;
    engine::GameObject* diamond = r.Volume("ZuanShi", "Untagged", false, 1.5f);
    // Both states share one run and the count goes on growing, so it is read again before each
    // diamond.
    const int before = r.player()->BossDiamondNum;
    r.Frames(10);
    EXPECT_EQ(r.player()->BossDiamondNum, before + 1);
    EXPECT_FALSE(diamond->activeSelf());
    EXPECT_FALSE(r.Dead());
  }
}

TEST(Collisions, TheRoadsRealBlockKillsTheRunningPlayer) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  // The template brings its own collider, name and tag, so this also fails if the asset and the
  // collision code stop agreeing, which a hand-made volume would not show.
  r.Ahead("Prefabs/Run/Blocks/Enemy", 6, 0.75f);
  ASSERT_TRUE(r.game->RunUntil([&] { return r.Dead(); }, 2));
}

// The hop takes 0.3 s up, 0.2 s held and 0.5 s down, and the state is held for 2 s more, 3 s in
// all. The waits add up to 0.32, 1.07 and 3.07 s, each just past the end of a phase.
TEST(Collisions, AJumpStageHopsThePlayerAndGivesTheStateBackThreeSecondsLater) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  r.run()->playerskill->CurrentSkill = game::SkillType::flashBeforeOne;
  r.Ahead("Prefabs/Run/Triggers/JumpStage", 3);
  ASSERT_TRUE(r.game->RunUntil([&] { return r.player()->state == CarState::Invincible; }, 2));
  // The shield is found by its place among the body's children, so reordering them in the template
  // breaks this line.
  engine::GameObject* shield = r.body()->GetChild(3)->gameObject();
  EXPECT_TRUE(shield->activeSelf());
  EXPECT_TRUE(r.player()->NoCanRelease);
  r.Seconds(0.32f);
  EXPECT_NEAR(r.body()->position().y, 15, 1) << "up in 0.3 s";
  r.Seconds(0.2f + 0.5f + 0.05f);
  EXPECT_NEAR(r.body()->position().y, 0, 0.5f) << "held 0.2 s, down in 0.5 s";
  // Landing does not end the protection yet.
  EXPECT_EQ(r.player()->state, CarState::Invincible);
  r.Seconds(2);
  EXPECT_EQ(r.player()->state, CarState::Run) << "2 s after landing";
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_FALSE(r.player()->NoCanRelease);
}

TEST(Collisions, TheTestBlockBlastsTheBlocksAround) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  engine::GameObject* block = r.Ahead("Prefabs/Run/Blocks/Enemy", 5, 0.75f);
  // Moved 4 to the side, the block is out of the player's line, so its speed comes from the blast
  // and not from being run into.
  block->transform()->SetPosition(block->transform()->position() + engine::Vector3(4, 0, 0));
  r.Volume("Test", "Untagged", false, 1.5f);
  r.Frames(4);
  // The distance of the velocity from zero is its length, so a push in any direction counts.
  EXPECT_GT(engine::Distance(block->GetComponent<engine::Rigidbody>()->velocity(), engine::vec::zero), 1)
      << "pushed away";
}

}  // namespace
