// Explosives and lucky bags on the real game scene: a projectile (a test
// ball tagged "Bullet") sets off a red bomb, whose blast pushes blocks by
// distance and leaves a lucky-bag blast; the blast turns bags into coins and
// energy for one second and shatters glass; the lifter throws blocks; the
// explosion effects push once per child; the revive blast lasts one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/run/Boom.h"
#include "game/run/BoomRed.h"
#include "game/run/FuDaiBoom.h"
#include "game/run/Glass.h"
#include "game/run/ResurgenceBoom.h"
#include "tests/roadobjects/objects_fixture.h"

namespace {

using game::LevelType;
using objects_test::Objects;

constexpr float kZ = 50;

// The whole object list is walked and names are compared exactly, so an instantiated prefab has to
// be asked for with its "(Clone)" ending. Objects already marked for destruction are skipped: they
// can still be in the list, and a blast on its way out would otherwise be counted as a living one.
int CountNamed(const std::string& name) {
  std::vector<engine::GameObject*> all;
  engine::AllObjects(all);
  int n = 0;
  for (auto* go : all) n += go->name == name && !go->isPendingDestroy();
  return n;
}

// An active copy of pool key `key` at `at`.
bool EffectAt(const std::string& key, const engine::Vector3& at) {
  // A pool entry can be null or inactive, so both are tested before the position is read. The
  // distance is compared with a small tolerance because world positions carry float rounding.
  auto& copies = game::BulletManager::_Instance->m_dic[key];
  for (auto& c : copies)
    if (c && c->activeSelf() && engine::Distance(c->transform()->position(), at) < 1e-3f) return true;
  return false;
}

TEST(Bombs, AProjectileSetsOffTheBombWhoseBlastPushesBlocksByDistanceAndLeavesALuckyBagBlast) {
  struct Case {
    LevelType mode;
    const char* effect;
  } cases[] = {{LevelType::Endless, "Boom_D"}, {LevelType::CommonLv, "Boom_E"}};
  // The two modes differ in the effect they show, Boom_D in the endless mode and Boom_E in the
  // common one; everything else expected below is the same. Each case builds its own scene, so no
  // blast or pooled effect of the first case can satisfy the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    Objects o;
    ASSERT_TRUE(o.ready);
    o.WarmPool();
    o.Mode(c.mode);
    o.RoadUnder(0, 100);
    engine::GameObject* bomb = o.Piece("BoomRed", {0, 0.75f, kZ});
    // The two blocks stand on opposite sides of the bomb, 2.5 and 5.5 units from it, so neither
    // shields the other or is pushed into it, and only the distance explains the difference in
    // speed.
    engine::GameObject* near = o.Piece("Enemy", {2.5f, 0.75f, kZ});
    engine::GameObject* far = o.Piece("Enemy", {-5.5f, 0.75f, kZ});
    o.Frames(10);
    // The baselines are taken after the settling frames, so the differences below hold only what
    // the hit caused.
    const int booms = o.data().brokenBooms;
    const size_t saves = o.Saves();
    // The ball covers its 6 units at 40 a second in about 0.15 s, well inside the one second
    // allowed for the bomb to go.
    o.Ball({0, 0.75f, kZ - 6}, {0, 0, 40});
    ASSERT_TRUE(o.Until([&] { return !bomb->activeSelf(); }, 1));
    // The hit only deactivates the bomb, so its position can still be read, and it is the place
    // where the effect has to stand.
    const engine::Vector3 at = bomb->transform()->position();
    EXPECT_EQ(o.data().brokenBooms, booms + 1);
    EXPECT_EQ(o.game->PrefInt("brokenBooms"), booms + 1);
    EXPECT_EQ(o.Saves() - saves, 1u);  // one flush, at the frame's end
    EXPECT_TRUE(EffectAt(c.effect, at));
    EXPECT_EQ(CountNamed("FuDaiBoom(Clone)"), 1);
    EXPECT_TRUE(o.Playing(game::AudioSFXType::BOOM));
    o.Frames(1);
    const float nearSpeed = glm::length(near->GetComponent<engine::Rigidbody>()->velocity());
    const float farSpeed = glm::length(far->GetComponent<engine::Rigidbody>()->velocity());
    EXPECT_GT(nearSpeed, 1);
    EXPECT_GT(nearSpeed, farSpeed * 1.5f);
    EXPECT_GT(near->transform()->position().x, 2.5f);  // away from the bomb
    // A second projectile meets nothing: the bomb is gone.
    o.Ball({0, 0.75f, kZ - 6}, {0, 0, 40});
    // Half a second is enough for the second ball to cross the bomb's place and short enough for
    // the first blast to be still alive, so a count of one means that no other was added. The 0.6
    // s that follow bring the blast's age to more than 1.1 s.
    o.Seconds(0.5f);
    EXPECT_EQ(o.data().brokenBooms, booms + 1);
    EXPECT_EQ(CountNamed("FuDaiBoom(Clone)"), 1);
    o.Seconds(0.6f);
    EXPECT_EQ(CountNamed("FuDaiBoom(Clone)"), 0);  // the blast lives one second
  }
}

TEST(LuckyBags, ABlastTurnsABagAndABigBagIntoElevenCoinsTwoEnergyAndOneFlush) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.WarmPool();
  o.RoadUnder(0, 100);
  engine::GameObject* bag = o.Piece("FuDai", {-2, 0.5f, kZ});
  engine::GameObject* big = o.Piece("BigFuDai", {2, 0.75f, kZ});
  o.Frames(10);
  // Starting from 100 tells adding from overwriting: adding gives 111, while storing only this
  // run's count would give 11.
  o.data().BrokenBalls = 100;  // the statistic of earlier runs
  const mpz_class coins = o.data().CoinsAmount;
  const size_t saves = o.Saves();
  o.Spawn("Prefabs/Run/FuDaiBoom", {0, 1, kZ});
  ASSERT_TRUE(o.Until([&] { return !bag->activeSelf() && !big->activeSelf(); }, 0.5f));
  EXPECT_EQ(o.ui->DropCubeNum, 11);
  EXPECT_EQ(o.data().CoinsAmount, coins + 11);
  // The amount is stored as decimal text because it is a big integer. The explicit mpz_class turns
  // the sum, which GMP leaves as an expression, into a value before its text is taken.
  EXPECT_EQ(o.game->PrefString("coinsAmountMerge"), mpz_class(coins + 11).get_str());
  EXPECT_EQ(o.skill->AddEnergyNum, 2);
  EXPECT_EQ(o.data().BrokenBalls, 111);  // it grows over the runs, not overwritten by this one's count
  EXPECT_EQ(o.game->PrefInt("brokenBalls"), 111);
  EXPECT_EQ(o.Saves() - saves, 1u);  // both bags of the step: one flush at the frame's end
  EXPECT_TRUE(o.Playing(game::AudioSFXType::COINPICK));
  EXPECT_TRUE(EffectAt("Gold_boom_3", bag->transform()->position() + engine::Vector3(0, 0.3f, 0)));
}

TEST(LuckyBags, WithTheBarFullABagStillPaysAndANamedBagPaysByNameAndTag) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  o.skill->IsFull = true;
  engine::GameObject* bag = o.Piece("FuDai", {0, 0.5f, kZ});
  // Only the name changes and the tag stays, so one bag meets both rules and their coins add up to
  // 1 + 3 = 4.
  bag->name = "FuDai_01";
  o.Frames(5);
  o.Spawn("Prefabs/Run/FuDaiBoom", {0, 1, kZ});
  o.Frames(3);
  EXPECT_FALSE(bag->activeSelf());
  EXPECT_EQ(o.ui->DropCubeNum, 4);  // 1 by its name, 3 by its tag
  EXPECT_EQ(o.skill->AddEnergyNum, 0);
}

TEST(LuckyBags, ABagThatComesMoreThanASecondAfterTheBlastIsNotCollected) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  o.Spawn("Prefabs/Run/FuDaiBoom", {0, 1, kZ});
  o.Seconds(1.1f);
  // The bag is put at the blast's own x and z, where it would be taken if it came in time, so only
  // its late arrival can explain that it stays.
  engine::GameObject* bag = o.Piece("FuDai", {0, 0.5f, kZ});
  o.Seconds(0.5f);
  EXPECT_TRUE(bag->activeSelf());
  EXPECT_EQ(o.ui->DropCubeNum, 0);
}

TEST(LuckyBags, TheBlastShattersAGlassWallItTouches) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  engine::GameObject* lib = o.Place(49, kZ);
  o.Player(0);
  o.Frames(2);
  auto* glass = lib->GetComponentInChildren<game::Glass>();
  ASSERT_NE(glass, nullptr);
  // The blast stands three units short of the glass on the road axis, so the glass is reached by
  // the blast's extent and not by its centre.
  o.Spawn("Prefabs/Run/FuDaiBoom", glass->transform()->position() + engine::Vector3(0, 0, -3));
  o.Frames(3);
  EXPECT_FALSE(glass->GetComponent<engine::BoxCollider>()->enabled());
  // The whole pane and the broken one are separate children: the first kPartCount are hidden,
  // while the shards hang under the child kShardsChild and have their bodies released from the
  // kinematic state.
  for (int i = 0; i < game::Glass::kPartCount; ++i) EXPECT_FALSE(glass->transform()->GetChild(i)->gameObject()->activeSelf());
  engine::Transform* shard = glass->transform()->GetChild(game::Glass::kShardsChild)->GetChild(0);
  EXPECT_FALSE(shard->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic());
  // A kinematic body takes no push, so the shards gain speed only in a physics step after their
  // release.
  o.Frames(2);
  EXPECT_GT(glm::length(shard->gameObject()->GetComponent<engine::Rigidbody>()->velocity()), 1);  // blown away
}

TEST(Lifters, ALifterThrowsABlockAtTheSameVelocityWhateverItsMassAndGoesAfterHalfASecond) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  engine::GameObject* light = o.Piece("Enemy", {-1.5f, 0.75f, kZ});
  engine::GameObject* heavy = o.Piece("CubeBarrier", {1.5f, 0.75f, kZ});
  // The masses are made to differ clearly, because a throw by force or impulse would leave the
  // heavy block slower. One pair of expected speeds fits both blocks only if the velocity itself
  // is set.
  heavy->GetComponent<engine::Rigidbody>()->SetMass(20);
  o.Frames(5);
  engine::GameObject* lifter = o.Spawn("Prefabs/Run/BlowFly", {0, 0.75f, kZ});
  o.Frames(1);
  for (auto* b : {light, heavy}) {
    const engine::Vector3 v = b->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.y, 65, 2.5f);  // (0, 65, 58.5) set on contact, a step of gravity since
    EXPECT_NEAR(v.z, 58.5f, 0.5f);
  }
  // The lifter is destroyed and not just hidden, so it is watched through a Ref, which turns false
  // when its object goes; the raw pointer must not be used after that.
  engine::Ref<engine::GameObject> gone(lifter);
  o.Seconds(0.55f);
  EXPECT_FALSE(gone);
}

// An explosion effect of `type` at `at` with `children` children.
engine::GameObject* Effect(game::BoomType type, const engine::Vector3& at, int children) {
  // The children are attached before the Boom component is added, and its fields are filled in
  // before any frame runs, so its first frame already sees the final child count, type, power and
  // radius.
  engine::GameObject* go = engine::CreateGameObject("Boom");
  go->transform()->SetPosition(at);
  for (int k = 0; k < children; ++k) engine::CreateGameObject("Part")->transform()->SetParent(go->transform(), false);
  auto* boom = go->AddComponent<game::Boom>();
  boom->boomtype = type;
  boom->power = 400;
  boom->radius = 10;
  return go;
}

TEST(ExplosionEffects, AMoneyEffectPushesCoinsOncePerChildAndAGreenOneHoldsBlocksFirst) {
  float speeds[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    Objects o;
    ASSERT_TRUE(o.ready);
    // Without gravity the coin hangs in the air with no road under it, and its whole speed comes
    // from the effect.
    engine::Physics::SetGravity({0, 0, 0});
    engine::GameObject* pile = o.Spawn("Prefabs/Run/MoneyLV1", {3, 0.5f, kZ});
    engine::GameObject* coin = pile->transform()->GetChild(0)->gameObject();
    o.Frames(2);
    // The two runs differ only in the number of children, one against three. One push for each
    // child adds up, so the second speed should be three times the first, within five percent.
    Effect(game::BoomType::Money, {0, 0.5f, kZ}, k == 0 ? 1 : 3);
    o.Frames(3);
    speeds[k] = glm::length(coin->GetComponent<engine::Rigidbody>()->velocity());
  }
  EXPECT_GT(speeds[0], 0.1f);
  EXPECT_NEAR(speeds[1], 3 * speeds[0], 0.05f * speeds[1]);

  Objects o;
  ASSERT_TRUE(o.ready);
  engine::Physics::SetGravity({0, 0, 0});
  engine::GameObject* block = o.Piece("Enemy", {3, 0.5f, kZ});
  // The layer is changed before the effect exists, so the effect finds both pieces in BoomResidual
  // from its first frame.
  block->layer = engine::LayerMask::NameToLayer("BoomResidual");
  engine::GameObject* rest = o.Piece("BlowFly", {-3, 0.5f, kZ});
  rest->layer = engine::LayerMask::NameToLayer("BoomResidual");
  o.Frames(2);
  Effect(game::BoomType::Green, {0, 0.5f, kZ}, 1);
  o.Frames(3);
  // Both pieces are in the same layer and three units from the effect, yet the Enemy block ends up
  // kinematic, which shuts out any push, while the BlowFly piece is thrown.
  EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_GT(glm::length(rest->GetComponent<engine::Rigidbody>()->velocity()), 0.1f);
  // Without children nothing is pushed.
  engine::GameObject* still = o.Piece("BlowFly", {0, 0.5f, kZ + 20});
  still->layer = engine::LayerMask::NameToLayer("BoomResidual");
  o.Frames(2);
  // This effect is only two units from its piece, nearer than the three at which the other one was
  // pushed, and the first effect is 20 units off with a radius of 10. Only the lack of children
  // can keep the piece still.
  Effect(game::BoomType::Green, {0, 0.5f, kZ + 22}, 0);
  o.Frames(3);
  EXPECT_EQ(still->GetComponent<engine::Rigidbody>()->velocity(), engine::Vector3(0, 0, 0));
}

TEST(ExplosionEffects, ABlickEffectHidesAfterThreeSecondsInTestPlayOnly) {
  for (game::GameType type : {game::GameType::test, game::GameType::official}) {
    Objects o;
    ASSERT_TRUE(o.ready);
    game::Test::_instance->type = type;
    engine::GameObject* go = Effect(game::BoomType::Blick, {0, 0, kZ}, 0);
    // The checks at 2.9 s and 3.1 s enclose the three-second limit from both sides.
    o.Seconds(2.9f);
    EXPECT_TRUE(go->activeSelf());
    o.Seconds(0.2f);
    EXPECT_EQ(go->activeSelf(), type == game::GameType::official);
    if (type == game::GameType::test) {
      go->SetActive(true);  // shown again: a fresh three seconds
      o.Seconds(2.9f);
      // A countdown carried on from the first showing would have hidden the effect again by now.
      EXPECT_TRUE(go->activeSelf());
    }
  }
}

TEST(ExplosionEffects, TheReviveBlastPushesTheBlocksAroundItAndGoesAtOnce) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  engine::GameObject* block = o.Piece("Enemy", {2, 0.75f, kZ});
  o.Frames(5);
  engine::GameObject* blast = engine::CreateGameObject("Revive");
  blast->transform()->SetPosition({0, 0.5f, kZ});
  auto* boom = blast->AddComponent<game::ResurgenceBoom>();
  // Power and radius have to be set before the first frame, since the object does not outlive it.
  boom->power = 400;
  boom->radius = 8;
  engine::Ref<engine::GameObject> ref(blast);
  o.Frames(1);
  EXPECT_FALSE(ref);  // gone after its first frame
  // The push is taken at the next physics step.
  EXPECT_TRUE(o.Until([&] { return glm::length(block->GetComponent<engine::Rigidbody>()->velocity()) > 1; }, 0.1f));
}

}  // namespace
