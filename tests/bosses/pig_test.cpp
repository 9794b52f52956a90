// The gold pig: the coins of its hits and its death, the forced shots and
// bursts, its coin blocks (spacing, shot down, gold brick), the countdown on
// the device clock and the run-away win.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossPigBullet.h"
#include "game/run/MoneyLib.h"
#include "tests/bosses/boss_fixture.h"

namespace {

using boss_test::Fight;
using game::CarState;

// Boss number 1 with its set-up run, and an invincible player, so that coin blocks cannot end the
// run while a case watches the pig.
struct PigFight : Fight {
  PigFight() : Fight(1) {
    if (!ok) return;
    Come();
    player()->state = CarState::Invincible;
  }
  engine::GameObject* body() const { return pig()->gameObject(); }
  float coins() const { return board()->DropCubeNum; }
  // Coin blocks out of the pool and flying.
  int Flying() const {
    std::vector<engine::GameObject*> blocks;
    engine::FindGameObjectsWithTag("FuDai", blocks);
    int n = 0;
    for (auto* b : blocks) n += b->GetComponent<game::BossPigBullet>() && b->GetComponent<game::BossPigBullet>()->isMove;
    return n;
  }
};

TEST(Pig, ABulletPaysOneCoinAScreenClearingHitTwelveTheDeathTen) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  // With the routines stopped and the behaviours locked, coins can come only from the hits this
  // case makes.
  p->StopAllRoutines();
  p->LockBeaviour = true;
  const float full = p->CurrentBlood;
  f.Hit(f.body());
  EXPECT_FLOAT_EQ(f.coins(), 1);
  EXPECT_FLOAT_EQ(p->CurrentBlood, full - p->hurt);
  p->CleanScreenCostHurt();
  // The running total is checked: 1 for the bullet, 1 + 12 = 13 after the screen-clearing hit, 13
  // + 10 = 23 after the death.
  EXPECT_FLOAT_EQ(f.coins(), 13);
  // Health is set to 0 directly and not by a bullet, which would pay a coin of its own and blur
  // the death's ten.
  p->CurrentBlood = 0;
  ASSERT_TRUE(f.StepUntil([&] { return p->isDie; }, 3));
  EXPECT_FLOAT_EQ(f.coins(), 23);
  EXPECT_FALSE(p->transform()->GetChild(0)->gameObject()->activeSelf()) << "the model hides";
  EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_FALSE(f.hp()->BossRunAwayCountDownText->gameObject()->activeSelf());
  // The death's end: 2 s + 1.5 s, the reward; 8 s more, the win.
  ASSERT_TRUE(f.StepUntil([&] { return f.player()->state == CarState::Win; }, 12));
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST(Pig, FiveMovesThenABurstOfThreeOrFourDoubleShotsEachAfterOneMove) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  // Only pauses from the list: every shot is a forced one.
  p->BehavioursPro = {1.0f, 0.0f};
  // Draws are made from BehaviourList, so the changed weights count only after the list is built
  // again.
  game::bossfight::BuildDrawList(p->BehavioursPro, 2, p->BehaviourList);
  int shots = 0, blocksBefore = static_cast<int>(p->PigBulletPool.size());
  // At each shot: the moves counted and the burst's shots left.
  std::vector<std::pair<int, int>> atShot;
  int thrown = 0;
  bool inHit = false;
  // At most 40 s of frames, ended early at the fourth shot, which is enough to see a burst of four
  // to its end.
  for (int i = 0; i < 40 * 60 && shots < 4; ++i) {
    const int pooled = static_cast<int>(p->PigBulletPool.size());
    f.Step(1);
    // A pool that shrank during the frame means blocks went out. Growth, from blocks coming back,
    // counts as 0 and does not cancel earlier throws.
    thrown += std::max(0, pooled - static_cast<int>(p->PigBulletPool.size()));
    const bool hit = p->animator->GetCurrentAnimatorStateInfo(0).IsName("Hit");
    // The "Hit" clip lasts many frames; only the frame on which it begins counts as a shot.
    if (hit && !inHit) {
      ++shots;
      atShot.emplace_back(p->MovedCount, p->ShootCount);
    }
    inHit = hit;
  }
  (void)blocksBefore;
  ASSERT_GE(shots, 3);
  EXPECT_EQ(atShot[0].first, 5) << "the first shot comes after five moves";
  // ShootCount holds the shots still to come after this one, so 3 left at the first shot means a
  // burst of 4.
  const int burst = atShot[0].second + 1;
  EXPECT_TRUE(burst == 3 || burst == 4) << burst;
  // One move between the shots of the burst; after its last the moves count from 0.
  for (int k = 1; k < burst && k < static_cast<int>(atShot.size()); ++k) {
    // For a burst of 4 the shots left read 3, 2, 1, 0 and the moves counted read 5, 6, 7, 0.
    EXPECT_EQ(atShot[k].second, burst - 1 - k);
    EXPECT_EQ(atShot[k].first, k + 1 == burst ? 0 : 5 + k);
  }
  // The loop can end as the last shot's clip begins, before its blocks have left the pool, so that
  // shot is not counted on.
  EXPECT_GE(thrown, 2 * (shots - 1)) << "two blocks a shot";
}

TEST(Pig, TheBlocksOfABurstStartABlockLengthApartTheLastAtTheMuzzle) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  p->StopAllRoutines();
  const float muzzle = p->BulletShootPos->position().z;
  // A block's start is set back by the shots still left: 3 x 2.5 = 7.5 before the muzzle, then 0.
  // No frame is stepped between the throws and the check, so both blocks are still where they
  // started.
  for (int left : {3, 0}) {
    p->ShootCount = left;
    p->ShootPig();
  }
  std::vector<engine::GameObject*> blocks;
  engine::FindGameObjectsWithTag("FuDai", blocks);
  std::vector<float> zs;
  for (auto* b : blocks)
    if (b->activeSelf() && b->GetComponent<game::BossPigBullet>()) zs.push_back(b->transform()->position().z);
  ASSERT_EQ(zs.size(), 2u);
  // Sorted by z, the block that was set back comes first.
  std::sort(zs.begin(), zs.end());
  EXPECT_NEAR(zs[0], muzzle - 3 * p->pigBulletSize.z, 0.01f);
  EXPECT_NEAR(zs[1], muzzle, 0.01f);
  EXPECT_FLOAT_EQ(p->pigBulletSize.z, 2.5f);
}

TEST(Pig, AShotDrawnFromTheListLeavesTheBurstCounterAlone) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  p->StopAllRoutines();
  p->BehavioursPro = {0.0f, 1.0f};
  game::bossfight::BuildDrawList(p->BehavioursPro, 2, p->BehaviourList);
  for (int i = 0; i < 4; ++i) {
    // Two moves are short of the five that force a shot, so the shot comes from the list, which
    // holds nothing else.
    p->MovedCount = 2;
    p->ShootCount = 0;
    p->LockBeaviour = false;
    p->moveComplete();
    // The lock shows that a behaviour really began; without this, an unchanged ShootCount would
    // prove nothing.
    EXPECT_TRUE(p->LockBeaviour);
    EXPECT_EQ(p->ShootCount, 0);
  }
}

TEST(Pig, AShotDownBlockStopsLeavesAGoldBrickAndGoesBackWithItsLabelHidden) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  p->StopAllRoutines();
  // The pool's size is kept to see the block leave it and, once shot down, come back.
  const size_t pooled = p->PigBulletPool.size();
  p->ShootCount = 0;
  p->ShootPig();
  ASSERT_EQ(p->PigBulletPool.size(), pooled - 1);
  std::vector<engine::GameObject*> blocks;
  engine::FindGameObjectsWithTag("FuDai", blocks);
  engine::GameObject* block = nullptr;
  for (auto* b : blocks)
    if (b->activeSelf() && b->GetComponent<game::BossPigBullet>()) block = b;
  ASSERT_TRUE(block);
  auto* hp = block->GetComponent<game::MoneyLib>();
  ASSERT_TRUE(hp);
  EXPECT_FLOAT_EQ(hp->MoneyHp, static_cast<float>(f.data().PigBossData[0].pigBulletHP));
  auto* bullet = block->GetComponent<game::BossPigBullet>();
  EXPECT_TRUE(bullet->hpText->gameObject()->activeSelf());
  // Six frames carry the block away from the muzzle, so the brick has to appear where the block
  // was shot down.
  f.Step(6);
  const engine::Vector3 at = block->transform()->position();
  hp->MoneyHp = 0;
  f.Step(1);
  EXPECT_FALSE(block->activeSelf());
  EXPECT_FALSE(bullet->hpText->gameObject()->activeSelf());
  EXPECT_EQ(p->PigBulletPool.size(), pooled);
  bool brick = false;
  std::vector<engine::GameObject*> all;
  engine::AllObjects(all);
  // The brick is searched for by its clone name among all objects, within one block length, 2.5,
  // of the block's last z.
  for (auto* go : all)
    if (go->name == "Goldbrick(Clone)" && go->activeSelf() && std::abs(go->transform()->position().z - at.z) < 2.5f)
      brick = true;
  EXPECT_TRUE(brick);
}

TEST(Pig, TheCountdownTurnsRedInItsLastSecondsAndThePigRunsAwayToTheWin) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  engine::Text* countdown = f.hp()->BossRunAwayCountDownText.get();
  ASSERT_TRUE(countdown->gameObject()->activeSelf());
  f.StepSeconds(0.5f);
  EXPECT_EQ(countdown->text, "00:29");
  // The end is moved instead of waiting out the countdown. The display drops fractions, so between
  // 5.5 and 5 s left it reads 00:05.
  p->EndTime = engine::DeviceClock::Now() + std::chrono::milliseconds(5500);
  f.StepSeconds(0.5f);
  EXPECT_EQ(countdown->text, "00:05");
  EXPECT_EQ(countdown->color, engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(f.hp()->BossRunAwayCountDownAnimationText->gameObject()->activeSelf());
  // A whole second past zero: the run-away.
  p->EndTime = engine::DeviceClock::Now() - std::chrono::milliseconds(500);
  f.StepSeconds(0.5f);
  EXPECT_FALSE(p->StopGame) << "half a second past zero still shows 00:00";
  EXPECT_EQ(countdown->text, "00:00");
  // Fractions are dropped past zero too: -0.5 s still counts as 0, while -1.2 s is a whole second
  // over and starts the run-away.
  p->EndTime = engine::DeviceClock::Now() - std::chrono::milliseconds(1200);
  ASSERT_TRUE(f.StepUntil([&] { return p->StopGame; }, 0.6f));
  EXPECT_FALSE(countdown->gameObject()->activeSelf());
  const double start = engine::Time::time();
  ASSERT_TRUE(f.StepUntil([&] { return f.player()->state == CarState::Win; }, 6));
  EXPECT_NEAR(engine::Time::time() - start, 5, 0.1) << "a 1 s turn, then a 4 s run";
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(f.board()->LevelNum, 11) << "the level is won";
}

TEST(Pig, ADeathWhoseClipEndsDuringTheRunAwayWinsOnceByItsOwnSteps) {
  PigFight f;
  ASSERT_TRUE(f.ok && f.pig());
  game::BossPig* p = f.pig();
  // The run-away is started first and the health is emptied during it, so both endings are under
  // way at once.
  p->BossStopGameOver();
  p->CurrentBlood = 0;
  ASSERT_TRUE(f.StepUntil([&] { return p->isDie; }, 3));
  f.StepSeconds(4);
  EXPECT_NE(f.player()->state, CarState::Win) << "the run-away's end leaves the win to the death";
  ASSERT_TRUE(f.StepUntil([&] { return f.player()->state == CarState::Win; }, 10));
  EXPECT_EQ(f.board()->LevelNum, 11);
  // A second BossDie would log this line, so a count of 0 shows that only one of the two endings
  // asked for the win.
  EXPECT_EQ(boss_test::Launch::LogLines("this fight is won already"), 0);
}

}  // namespace
