// The monkey: the low-health weights, the eating wind-up broken or eaten,
// the bucket wall's arrow, the bananas' aim and turn, and its retreat to the
// win behind a closed boss display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/resources.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/BossMonkeyBucket.h"
#include "game/bosses/BossMonkeyBullet.h"
#include "game/run/MoneyLib.h"
#include "tests/bosses/boss_fixture.h"

namespace {

using boss_test::Fight;
using game::CarState;

// Boss number 6 with its set-up already run. The player is made invincible so that no attack ends
// the run in the middle of a case. If the launch failed, ok stays false, so each case asserts it
// before it uses the monkey.
struct MonkeyFight : Fight {
  MonkeyFight() : Fight(6) {
    if (!ok) return;
    Come();
    player()->state = CarState::Invincible;
  }
  engine::GameObject* body() const { return monkey()->gameObject(); }
  // The monkey's own cycle stopped: a case drives it.
  game::BossMonkey* Still() const {
    // Routines, the movement tween and the behaviour lock each drive the monkey on their own, so
    // all three are dealt with. A case that wants a behaviour clears the lock again and calls
    // moveComplete itself.
    game::BossMonkey* m = monkey();
    m->StopAllRoutines();
    m->MoveTween.Kill();
    m->LockBeaviour = true;
    return m;
  }
  // Looks at animator layer 0 only, at the clip playing now.
  bool State(const char* name) const { return monkey()->animator->GetCurrentAnimatorStateInfo(0).IsName(name); }
};

TEST(Monkey, StartsFullWithItsRowAndSwitchesWeightsOneHitAfterThirtyPercent) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  game::BossMonkey* m = f.Still();
  const auto& row = f.data().MonkeyBossData[0];
  EXPECT_FLOAT_EQ(m->CurrentBlood, static_cast<float>(row.sumHP));
  EXPECT_FLOAT_EQ(m->BloodsStage, static_cast<float>(row.sumHP));
  EXPECT_FLOAT_EQ(m->EatBananaProgressAmount, static_cast<float>(row.hitEatBananaHP));
  EXPECT_EQ(m->AddBloodAmount, row.eatBananaAddHP);
  // A full health of 1000 puts the 30 % line at 300. The first hit takes 310 - 20 = 290 and
  // crosses it, but the weights change only on the hit after that, which finds the health already
  // below the line.
  m->BloodsStage = 1000;
  m->CurrentBlood = 310;
  m->hurt = 20;
  const size_t normal = m->BehaviourList.size();
  f.Hit(f.body());
  EXPECT_FLOAT_EQ(m->CurrentBlood, 290);
  EXPECT_FALSE(m->isInitLowBloodPro) << "the hit that crosses 30 % keeps the normal weights";
  EXPECT_EQ(m->BehaviourList.size(), normal);
  f.Hit(f.body());
  EXPECT_TRUE(m->isInitLowBloodPro);
  std::vector<int> low;
  // The expected list is built from the low-health weights by the game's own helper, so the
  // comparison covers the entries and their order, not just the length.
  game::bossfight::BuildDrawList(m->LowBloodBehavioursPro, m->LowBloodBehavioursPro.size(), low);
  EXPECT_EQ(m->BehaviourList, low);
}

TEST(Monkey, BulletsOnTheEatingBarBreakTheWindUpAndItDoesNotEat) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  game::BossMonkey* m = f.Still();
  // Behaviour 4 is set by hand and the lock opened, so that moveComplete goes on to the eating
  // wind-up instead of waiting for a draw.
  m->LockBeaviour = false;
  m->behaviour = 4;
  m->moveComplete();
  ASSERT_TRUE(f.StepUntil([&] { return m->isPreEatBananaState; }, 1));
  EXPECT_TRUE(m->BossSkillProgress->gameObject()->activeSelf());
  const float hp = m->CurrentBlood;
  const std::string text = f.hp()->BossHP->text;
  const float perBullet = game::bossfight::BulletDamageNow(m->hurt);
  // The damage is the divisor for the number of bullets further down, so it must not be zero.
  ASSERT_GT(perBullet, 0);
  f.Hit(f.body());
  EXPECT_FLOAT_EQ(m->CurrentBlood, hp) << "the wind-up takes the hits";
  EXPECT_FLOAT_EQ(m->CurrentEatBananaProgress, m->EatBananaProgressAmount - perBullet);
  // The health text must stay as it was, since the hit went to the eating bar and not to the
  // health.
  EXPECT_EQ(f.hp()->BossHP->text, text);
  EXPECT_NEAR(m->BossSkillProgress->fillAmount(), 1 - perBullet / m->EatBananaProgressAmount, 1e-4f);
  // Enough bullets break it: "BeHit", no eating.
  const int more = static_cast<int>(std::ceil(m->CurrentEatBananaProgress / perBullet));
  // Rounding up covers a partly needed bullet: with 45 left and 10 a bullet, 5 hits go in and the
  // last one overshoots. Each Hit also steps three frames, so the wind-up has to outlast the whole
  // series.
  for (int i = 0; i < more; ++i) f.Hit(f.body());
  EXPECT_FALSE(m->isPreEatBananaState);
  EXPECT_FALSE(m->BossSkillProgress->gameObject()->activeSelf());
  EXPECT_TRUE(f.StepUntil([&] { return f.State("BeHit"); }, 0.5f));
  // Waits half a second beyond the eating time, so a meal that had only been delayed would still
  // show up as a health gain.
  f.StepSeconds(static_cast<float>(m->WaitEatbananaTime) + 0.5f);
  EXPECT_FLOAT_EQ(m->CurrentBlood, hp) << "it never ate";
}

TEST(Monkey, AScreenClearingHitBreaksTheWindUpAtOnce) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  game::BossMonkey* m = f.Still();
  // The two callbacks are called directly, so the wind-up is in place without stepping a frame or
  // waiting for a clip.
  m->WaitTimeEatBanana();
  m->WulaCallBack();
  const float hp = m->CurrentBlood;
  m->CleanScreenCostHurt();
  EXPECT_FALSE(m->isPreEatBananaState);
  // The bar drops to 0 whatever was left on it, while the health stays untouched: the wind-up
  // absorbs this hit too.
  EXPECT_FLOAT_EQ(m->CurrentEatBananaProgress, 0);
  EXPECT_FLOAT_EQ(m->CurrentBlood, hp);
}

TEST(Monkey, EatingHealsWithoutAnUpperLimit) {
  const struct {
    float from, full, to;
  } cases[] = {{300, 1000, 700}, {900, 1000, 1300}};
  // A new fight for each row, so the first meal's health and bar do not carry over into the
  // second.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    MonkeyFight f;
    ASSERT_TRUE(f.ok && f.monkey());
    game::BossMonkey* m = f.Still();
    m->BloodsStage = c.full;
    m->CurrentBlood = c.from;
    m->AddBloodAmount = 400;
    m->EatCallBack();
    // 300 + 400 = 700 stays under the full 1000, while 900 + 400 = 1300 goes over it and is kept.
    // The text shows the 1300 as well; only the bar stops at 1.
    EXPECT_FLOAT_EQ(m->CurrentBlood, c.to);
    EXPECT_EQ(f.hp()->BossHP->text, game::bossfight::General(c.to));
    f.StepSeconds(3);  // the bar moves on every sixth frame only
    EXPECT_NEAR(m->hpCurrent->fillAmount(), std::min(1.0f, c.to / c.full), 0.02f);
  }
}

TEST(Monkey, TheBucketWallIsAnArrowPointingAtThePlayer) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  game::BossMonkey* m = f.Still();
  m->BucketCreate();
  ASSERT_EQ(m->bucketQue.size(), 5u);
  const float z0 = m->BucketShootPos->position().z;
  const float h = 2;  // the bucket model's height
  // Distances run from the shooting point towards lower z. With h = 2 the middle bucket lies 4 to
  // 12 ahead, its neighbours 2 to 6 and the outer two 0 to 2, which gives the arrow its tip. The
  // rows follow the queue's order: middle, right, far right, left, far left.
  const struct {
    float x, nearest, furthest;
  } expected[] = {{0, 2 * h, 6 * h}, {h, h, 3 * h}, {2 * h, 0, h}, {-h, h, 3 * h}, {-2 * h, 0, h}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const engine::Vector3 p = m->bucketQue[static_cast<size_t>(i)]->position();
    EXPECT_NEAR(p.x, expected[i].x, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_GE(z0 - p.z, expected[i].nearest - 1e-3f);
    EXPECT_LE(z0 - p.z, expected[i].furthest + 1e-3f);
  }
  // Fetched before BucketShoot, because shooting empties the queue and the bucket could not be
  // reached through it afterwards.
  auto* first = m->bucketQue.front()->gameObject()->GetComponent<game::BossMonkeyBucket>();
  EXPECT_FLOAT_EQ(first->libHpController->MoneyHp, static_cast<float>(f.data().MonkeyBossData[0].bucketHP));
  m->BucketShoot();
  EXPECT_TRUE(m->bucketQue.empty());
  EXPECT_TRUE(first->Move);
  f.Step(2);
  EXPECT_FLOAT_EQ(first->rotateAngle, -360) << "moveSpeed 25: 2 x -180 degrees a second";
}

TEST(Monkey, BananasAimAcrossTheRoadAndTurnPastTen) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  using Dir = game::BossMonkeyBullet::ShootDir;
  // To the right the expected aims fit 1.25 x (20.5 - monkeyX): 25.625 from x 0 and 31.875 from x
  // -5. To the left the value from x 0 is the same with its sign turned.
  const struct {
    Dir dir;
    float monkeyX, aim;
  } cases[] = {{Dir::Right, 0, 25.625f}, {Dir::Right, -5, 1.25f * 25.5f}, {Dir::Left, 0, -25.625f}};
  for (const auto& c : cases) {
    engine::GameObject* tpl = engine::Resources::Load("Prefabs/Bosses/MonkeyBullet");
    engine::GameObject* banana = engine::Instantiate(tpl);
    banana->transform()->SetPosition({0, 4, f.rig()->transform()->position().z + 96});
    auto* b = banana->GetComponent<game::BossMonkeyBullet>();
    b->Shoot(c.dir, 96, c.monkeyX);
    EXPECT_FLOAT_EQ(b->aimX, c.aim);
    EXPECT_TRUE(b->isMove);
  }
  // The first banana swings right until past x 10, then flies at twice its speed.
  engine::GameObject* tpl = engine::Resources::Load("Prefabs/Bosses/MonkeyBullet");
  engine::GameObject* banana = engine::Instantiate(tpl);
  // x 10.5 is already past the turning line at 10, so a single frame is enough to set isChangeDir,
  // and the next frame can be measured wholly at the doubled speed.
  banana->transform()->SetPosition({10.5f, 4, f.rig()->transform()->position().z + 90});
  auto* b = banana->GetComponent<game::BossMonkeyBullet>();
  b->Shoot(Dir::Right, 96, 0);
  f.Step(1);
  EXPECT_TRUE(b->isChangeDir);
  const engine::Vector3 before = banana->transform()->position();
  f.Step(1);
  const float moved = glm::length(banana->transform()->position() - before);
  // moveDir need not have length 1, so its length is part of the expected distance.
  EXPECT_NEAR(moved, b->MoveSpeed * 2 * engine::Time::deltaTime() * glm::length(b->moveDir), 0.01f);
}

TEST(Monkey, TheLeftBananaLeavesTheRightHand) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  game::BossMonkey* m = f.Still();
  m->ShootBananaLeft();
  std::vector<engine::GameObject*> bananas;
  engine::FindGameObjectsWithTag("BossMonkeyBullet", bananas);
  // Other objects may carry the same tag, so the thrown banana is picked out by isMove.
  const game::BossMonkeyBullet* shot = nullptr;
  for (auto* go : bananas)
    if (auto* b = go->GetComponent<game::BossMonkeyBullet>(); b && b->isMove) shot = b;
  ASSERT_TRUE(shot);
  // The left throw goes with ShootDir::Right and with the right-hand shooting point; a change to
  // one of the pair needs the other to follow.
  EXPECT_EQ(shot->dir, game::BossMonkeyBullet::ShootDir::Right);
  EXPECT_NEAR(shot->transform()->position().x, m->ShootRightPos->position().x, 0.5f);
}

TEST(Monkey, ItsRetreatClosesTheBossDisplayAndWinsTwelveAndAHalfSecondsLater) {
  MonkeyFight f;
  ASSERT_TRUE(f.ok && f.monkey());
  // Taken without Still, because the death and the retreat run on the monkey's own routines.
  game::BossMonkey* m = f.monkey();
  // The fixture left the player invincible. Back in Run, the change to Invincible at the monkey's
  // death can be seen.
  f.player()->state = CarState::Run;
  m->CurrentBlood = 0;
  ASSERT_TRUE(f.StepUntil([&] { return m->isDie; }, 0.5f));
  EXPECT_FALSE(f.hp()->BossHpImage->activeSelf());
  EXPECT_EQ(f.player()->state, CarState::Invincible) << "no player death before the win";
  ASSERT_TRUE(f.StepUntil([&] { return f.State("Retreat"); }, 0.5f));
  // The 12.5 s count from the start of the "Retreat" clip, not from the death. The 3.2 s of
  // climbing belong to them, so about 9.3 s remain and the wait of 11 s below leaves room.
  const double start = engine::Time::time();
  f.StepSeconds(3.2f);
  EXPECT_GT(m->transform()->position().y, 34) << "it climbed";
  ASSERT_TRUE(f.StepUntil([&] { return f.player()->state == CarState::Win; }, 11));
  EXPECT_NEAR(engine::Time::time() - start, 12.5, 0.2);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(f.game->PrefInt("MonkeyBossdefeatCount"), 1);
}

}  // namespace
