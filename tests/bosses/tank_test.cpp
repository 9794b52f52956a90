// The tank: its health after deaths at it, the stages and their speeds by
// level, the laser's hit box, the shell pool, the hit reaction, the
// screen-clearing hits, the weighted draw, and its death to the win.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossTankBullet.h"
#include "tests/bosses/boss_fixture.h"

namespace {

using boss_test::Fight;
using game::CarState;

// A tank fight whose row 0 holds `sumHP`, with the player out of harm's way.
struct TankFight : Fight {
  // The death count is written to the prefs by the callback handed to Fight, so it is stored
  // before the tank reads it on arrival. If the launch failed the constructor returns early with
  // no boss, which is why the tests assert ok and tank() before using either.
  explicit TankFight(int level = 10, int sumHP = 0, int deaths = 0)
      : Fight(0, level, [deaths] { engine::Prefs::SetInt("StatisticsBossLvDie", deaths); }) {
    if (!ok) return;
    // Row 0 has to be changed before Come, because the tank copies its health from the row as it
    // arrives. A sumHP of 0 keeps the table's own value.
    if (sumHP > 0) data().TankBossData[0].sumHP = sumHP;
    Come();
    player()->state = CarState::Invincible;
  }
  engine::GameObject* body() const { return tank()->gameObject(); }
};

// Thirty percent is cut to a whole number: 999 * 0.3 = 299.7 gives 299, both in CurrentBlood and
// in the text on the health bar.
TEST(Tank, StartsWithTheRowsHealthOrThirtyPercentAfterADeathAtIt) {
  for (const int deaths : {0, 1}) {
    SCOPED_TRACE(deaths);
    TankFight f(10, 999, deaths);
    ASSERT_TRUE(f.ok && f.tank());
    EXPECT_FLOAT_EQ(f.tank()->CurrentBlood, deaths ? 299 : 999);
    EXPECT_EQ(f.hp()->BossHP->text, deaths ? "299" : "999");
    EXPECT_FLOAT_EQ(f.tank()->cantAttackDistance, f.run()->cantAttackDistance);
    // The root keeps that distance ahead of the running player, unless the
    // sprint skill clears isKeepDistance.
    f.Step(10);
    // The gap is compared with a tolerance because both the root and the rig are moving while it
    // is measured.
    EXPECT_NEAR(f.BossRoot()->transform()->position().z - f.rig()->transform()->position().z,
                f.run()->cantAttackDistance, 0.6f);
    f.tank()->isKeepDistance = false;
    // With the flag cleared the root must stop dead, so its z is compared for equality after 30
    // more frames, without the tolerance used for the gap.
    const float held = f.BossRoot()->transform()->position().z;
    f.Step(30);
    EXPECT_FLOAT_EQ(f.BossRoot()->transform()->position().z, held);
    EXPECT_TRUE(f.tank()->Hiteff && !f.tank()->Hiteff->activeSelf()) << "the skills' hit effect waits hidden";
  }
}

// Sets health and damage as shares of full health, so the numbers hold for whatever the table
// says: 0.6 - 0.45 leaves 0.15 and takes the tank from stage 0 to stage 2 in one hit. The weights
// and the draw list must then be those of stage 2, not of the stage jumped over.
TEST(Tank, BulletsCostTheSetUpDamageAndOneHitCanPassBothStages) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  const float full = t->BloodsStage;
  t->CurrentBlood = 0.6f * full;
  t->hurt = 0.45f * full;
  f.Hit(f.body());
  EXPECT_FLOAT_EQ(t->CurrentBlood, 0.15f * full);
  EXPECT_EQ(t->BossStage, 2);
  ASSERT_GE(t->BehavioursPro.size(), 4u);
  EXPECT_FLOAT_EQ(t->BehavioursPro[0], 0.2f);
  EXPECT_FLOAT_EQ(t->BehavioursPro[3], 0.3f);
  // Each weight puts its hundredfold in entries into the list, 20 for 0.2 and 30 for 0.3, so 100
  // entries mean that the weights in use add up to 1.
  EXPECT_EQ(t->BehaviourList.size(), 100u);
  EXPECT_EQ(f.hp()->BossHP->text, game::bossfight::General(0.15f * full));
}

// Levels 50 and 51 are the two sides of the limit: 50 still keeps speed 25 and time 1 in both
// later stages, 51 is the first to change them and to set CarzyMode in stage 2.
TEST(Tank, AboveLevelFiftyTheLaterStagesSpeedUp) {
  const struct {
    int level;
    float stage1Speed, stage1Time, stage2Speed, stage2Time;
    bool crazy;
  } cases[] = {{50, 25, 1, 25, 1, false}, {51, 30, 0.35f, 50, 0.15f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    TankFight f(c.level);
    ASSERT_TRUE(f.ok && f.tank());
    game::BossTank* t = f.tank();
    // From 0.9 of full health, hits of 0.45 leave 0.45 and then about 0, so the first lands in
    // stage 1 and the second in stage 2.
    t->hurt = 0.45f * t->BloodsStage;
    t->CurrentBlood = 0.9f * t->BloodsStage;
    f.Hit(f.body());
    EXPECT_EQ(t->BossStage, 1);
    EXPECT_FLOAT_EQ(t->bulletMoveSpeed, c.stage1Speed);
    EXPECT_FLOAT_EQ(t->behaviourMoveTime, c.stage1Time);
    f.Hit(f.body());
    EXPECT_EQ(t->BossStage, 2);
    EXPECT_FLOAT_EQ(t->bulletMoveSpeed, c.stage2Speed);
    EXPECT_FLOAT_EQ(t->behaviourMoveTime, c.stage2Time);
    EXPECT_EQ(t->CarzyMode, c.crazy);
  }
}

// Steps one frame at a time and notes the first moment the box is seen enabled and the first
// moment it is off again. Times come from the engine's clock, and the tolerance is one and a half
// frames, 0.025 s.
TEST(Tank, TheLasersHitBoxIsLiveFrom2point3To3point1Seconds) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  auto* box = t->skillEffect->transform()->parent()->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->enabled());
  t->StopAllRoutines();  // its own cycle out of the way
  t->LockBeaviour = true;
  const double start = engine::Time::time();
  t->Skill();
  // -1 stands for not seen yet. The loop ends when the box has gone off again or after 300 frames,
  // and a time still at -1 then fails the checks below.
  double on = -1, off = -1;
  for (int i = 0; i < 5 * 60 && off < 0; ++i) {
    f.Step(1);
    const double at = engine::Time::time() - start;
    if (box->enabled() && on < 0) on = at;
    if (!box->enabled() && on >= 0 && off < 0) off = at;
  }
  EXPECT_NEAR(on, 2.3, 1.5 * 1.0 / 60);
  EXPECT_NEAR(off, 3.1, 1.5 * 1.0 / 60);
  EXPECT_FALSE(t->isSkilling);
  // 0.5 s later the lock goes and a direction is drawn.
  f.StepSeconds(0.6f);
  EXPECT_FALSE(t->LockBeaviour && t->isSkilling);
}

// Stops the tank's own cycle so that no shell is fired but the one asked for; otherwise the pool
// sizes 10, 9 and 10 could not be compared exactly.
TEST(Tank, TheShellPoolHoldsTenAndAShellGoesBackOnceBehindThePlayer) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  t->StopAllRoutines();
  t->LockBeaviour = true;
  EXPECT_EQ(t->BulletPool.size(), 10u);
  t->ShootBullet();
  EXPECT_EQ(t->BulletPool.size(), 9u);
  std::vector<engine::GameObject*> flying;
  engine::FindGameObjectsWithTag("BossTankBullet", flying);
  engine::GameObject* shell = nullptr;
  // The tag alone does not prove that an object is a shell, so the one carrying the BossTankBullet
  // component is taken.
  for (auto* go : flying)
    if (go->GetComponent<game::BossTankBullet>()) shell = go;
  ASSERT_TRUE(shell);
  auto* b = shell->GetComponent<game::BossTankBullet>();
  EXPECT_TRUE(b->isMove);
  EXPECT_FLOAT_EQ(b->MoveSpeed, 25);
  // Only hiding is waited for; the place and the pool size are then checked in the same frame, so
  // the shell must have gone back to the pool when it was hidden.
  EXPECT_TRUE(f.StepUntil([&] { return !shell->activeSelf(); }, 10));
  EXPECT_LT(shell->transform()->position().z, f.rig()->transform()->position().z - 9.5f);
  EXPECT_EQ(t->BulletPool.size(), 10u);
  // An empty pool makes a shell.
  for (int i = 0; i < 11; ++i) t->GetBullet();
  // Ten calls drain the pool and the eleventh has to make a shell. That one is handed out and not
  // stored, so the pool stays empty.
  EXPECT_TRUE(t->BulletPool.empty());
}

// With its routines stopped and the lock off, the tank stays in Idle, the state the reaction
// needs. The damage of 1 keeps the hit itself small.
TEST(Tank, TheHitReactionNeedsIdleAndWaitsThreeSeconds) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  t->StopAllRoutines();
  t->LockBeaviour = false;
  t->hurt = 1;
  ASSERT_TRUE(t->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  f.Hit(f.body());
  EXPECT_FALSE(t->CanBeHit);
  EXPECT_TRUE(f.StepUntil([&] { return t->animator->GetCurrentAnimatorStateInfo(0).IsName("BeHit"); }, 1));
  EXPECT_TRUE(f.StepUntil([&] { return t->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 2));
  // These 2 s come on top of the time the reaction took, and the sum must still be under the 3 s
  // wait; the 1.5 s that follow carry it past the end.
  f.StepSeconds(2);
  EXPECT_FALSE(t->CanBeHit) << "no other reaction for 3 s";
  f.StepSeconds(1.5f);
  EXPECT_TRUE(t->CanBeHit);
  // During a behaviour a bullet flashes the tank but plays no reaction.
  t->StopAllRoutines();
  // The lock stands for a behaviour in progress. CanBeHit staying true shows that no reaction
  // began, since a reaction clears it at once.
  t->LockBeaviour = true;
  f.Hit(f.body());
  EXPECT_TRUE(t->CanBeHit);
}

// Each clearing hit costs a third of full health, so three of them reach 0 up to float rounding,
// hence the tolerance. The stage is updated by these hits too, as it is by bullets.
TEST(Tank, ThreeScreenClearingHitsTakeItsFullHealthAndStillCountAfterIt) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  t->CurrentBlood = t->BloodsStage;
  for (int i = 0; i < 3; ++i) t->CleanScreenCostHurt();
  EXPECT_NEAR(t->CurrentBlood, 0, 0.01f);
  EXPECT_EQ(t->BossStage, 2);
  t->CleanScreenCostHurt();
  EXPECT_LT(t->CurrentBlood, 0) << "a hit after no health is left still lowers it";
  // A bullet then costs nothing.
  const float left = t->CurrentBlood;
  // A bullet checks for remaining health first, unlike the clearing hit, so the value below zero
  // must not move at all.
  f.Hit(f.body());
  EXPECT_FLOAT_EQ(t->CurrentBlood, left);
}

// Each weight is multiplied by 100 and cut: 0.255 gives 25 entries, 0.005 gives none, 0.3 gives 30
// and 0.1 gives 10. An entry is the index of its weight, in order, so the list starts with 0 and
// ends with 3.
TEST(Tank, TheWeightsBuildTheDrawListAndAnEmptyListPauses) {
  std::vector<int> list;
  game::bossfight::BuildDrawList({0.255f, 0.005f, 0.3f, 0.1f, 0.9f}, 4, list);
  EXPECT_EQ(list.size(), 25u + 0u + 30u + 10u) << "only the first four weights count";
  EXPECT_EQ(list.front(), 0);
  EXPECT_EQ(list.back(), 3);
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  // 0.001 * 100 is 0.1, which is cut to 0, so all four weights add nothing and the list ends up
  // empty.
  t->BehavioursPro = {0.001f, 0.001f, 0.001f, 0.001f};
  t->InitBehaviourPro();
  EXPECT_TRUE(t->BehaviourList.empty());
  t->StopAllRoutines();
  t->LockBeaviour = false;
  // moveComplete is where the next behaviour is drawn. With nothing to draw it must lock, log once
  // and unlock a second later, instead of indexing into an empty list.
  t->moveComplete();
  EXPECT_TRUE(t->LockBeaviour);
  EXPECT_EQ(boss_test::Launch::LogLines("empty draw list"), 1);
  f.StepSeconds(1.2f);
  EXPECT_FALSE(t->LockBeaviour) << "the pause ends after 1 s";
}

// H and V give the sign of the move along x and z. The cycle is stopped and the lock held, so the
// only directions are those set here, and rangMove starts each move.
TEST(Tank, DrawnDirectionsMoveItInsideItsBox) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  t->StopAllRoutines();
  t->LockBeaviour = true;
  for (const auto& [h, v] : {std::pair{-1, -1}, std::pair{-1, 1}, std::pair{1, -1}}) {
    SCOPED_TRACE(std::to_string(h) + "," + std::to_string(v));
    const engine::Vector3 from = t->transform()->localPosition();
    t->H = h;
    t->V = v;
    t->rangMove = true;
    f.StepSeconds(1.2f);
    const engine::Vector3 to = t->transform()->localPosition();
    // The comparison allows standing still, because a tank already at the edge of its box cannot
    // go further that way.
    EXPECT_TRUE(h < 0 ? to.x <= from.x + 1e-4f : to.x >= from.x - 1e-4f);
    EXPECT_TRUE(v < 0 ? to.z <= from.z + 1e-4f : to.z >= from.z - 1e-4f);
    // The box reaches 4 units to either side of the parent's origin, so the local position is what
    // counts, not the world position.
    EXPECT_LE(std::abs(to.x), 4.0001f);
    EXPECT_LE(std::abs(to.z), 4.0001f);
  }
}

// All times run from the moment health is set to 0. With the clip at 1.5 s the wreck is thrown at
// 3.5 s, the reward appears at 5 s and the win comes at 13 s. The steps are awaited in that order,
// since each wait starts where the last one stopped.
TEST(Tank, ItsDeathThrowsTheWreckRaisesTheRewardAndWinsAtTheClipPlus11point5Seconds) {
  TankFight f;
  ASSERT_TRUE(f.ok && f.tank());
  game::BossTank* t = f.tank();
  const float clip = 1.5f;  // the "Die" clip of the tank's controller
  // No hit is needed: the tank must notice by itself, within half a second, that its health is
  // gone.
  t->CurrentBlood = 0;
  const double start = engine::Time::time();
  ASSERT_TRUE(f.StepUntil([&] { return t->isPlayDieAnimation; }, 0.5f));
  EXPECT_FALSE(f.hp()->BossHpImage->activeSelf());
  // Starting the death does not touch the player's state, which turns to Win only at the end.
  EXPECT_EQ(f.player()->state, CarState::Invincible);
  auto* body = t->GetComponent<engine::Rigidbody>();
  // The body is kinematic while the clip plays; its release to the physics marks the throw.
  ASSERT_TRUE(f.StepUntil([&] { return !body->isKinematic(); }, clip + 3));
  EXPECT_NEAR(engine::Time::time() - start, clip + 2, 0.15);
  f.Step(2);
  // The wreck may fly to either side, so only the size of the sideways speed is checked.
  EXPECT_NEAR(std::abs(body->velocity().x), 100, 5);
  EXPECT_GT(body->velocity().y, 80);
  EXPECT_FALSE(t->GetComponent<engine::BoxCollider>()->enabled());
  ASSERT_TRUE(f.StepUntil([&] { return engine::Find("BossEndPig(Clone)") != nullptr; }, 2));
  engine::GameObject* reward = engine::Find("BossEndPig(Clone)");
  EXPECT_FLOAT_EQ(reward->transform()->position().x, 0);
  EXPECT_NEAR(engine::Time::time() - start, clip + 3.5, 0.15);
  f.StepSeconds(1.2f);
  EXPECT_NEAR(reward->transform()->position().y, 0, 0.01f) << "risen out of the road";
  EXPECT_TRUE(body->isKinematic() || engine::Time::time() - start < clip + 5);
  ASSERT_TRUE(f.StepUntil([&] { return f.player()->state == CarState::Win; }, 10));
  EXPECT_NEAR(engine::Time::time() - start, clip + 11.5, 0.15);
  // By the time of the win the tank is hidden and its body is kinematic again, so the wreck is no
  // longer moved by the physics.
  EXPECT_FALSE(t->gameObject()->activeSelf());
  EXPECT_TRUE(body->isKinematic());
}

}  // namespace
