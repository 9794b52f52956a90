// The timed shot kinds, the jump-assault and the sprint, skill damage and
// telekinesis on the real game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/physics.h"
#include "game/bosses/BossTank.h"
#include "game/run/InitData.h"
#include "game/run/MoneyLib.h"
#include "game/run/SpecialPrefabLib.h"
#include "game/weapons/PsyesisOBJ.h"
#include "tests/skills/skills_fixture.h"

using skills_test::SkillRun;
using game::SkillType;

namespace {

// One row of the table below. A negative number means that the kind leaves that value alone, so
// the test then expects what the run had before the release.
struct KindCase {
  SkillType kind;
  const char* model;      // the model to play (empty: the character's)
  float instance, speed, destroy;  // Test at release (< 0: the run's start value)
  // Expected BulletFirePosType during the skill; 1 is also the value every kind must go back to.
  int firePos;
  bool effect;            // isRapidBulletEff right after the release
};

}  // namespace

// Each row gets a freshly launched run, so values written by one kind cannot leak into the next.
// RapidFire appears twice because its interval and speed depend on the character's model.
TEST(ShotKinds, EachKindWritesItsValuesAtReleaseAndItsEndPutsTheRunsStartValuesBack) {
  const KindCase cases[] = {
      {SkillType::BulletLargen, "", -1, -1, -1, 1, true},
      {SkillType::ScatBullet, "", 0.3f, 150, 1.5f, 3, true},
      {SkillType::RapidFire, "", 0.05f, 280, 0.4f, 1, true},
      {SkillType::RapidFire, "body_mod_16", 0.02f, 350, 0.4f, 1, true},
      {SkillType::ScatteringFire, "", -1, -1, 1, 5, true},
      {SkillType::Psyesis, "", 0.05f, -1, -1, 1, true},
      {SkillType::Annihilate, "", 0.1f, 180, 1.2f, 1, false},
      {SkillType::SiBaDa, "", 1, -1, -1, 1, true},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string("kind ") + std::to_string(static_cast<int>(c.kind)) + " " + c.model);
    // A row that names a model runs with character 7 and the others with character 2; the kind is
    // set by hand further down, so the character matters here for its model.
    SkillRun r(3, *c.model ? 7 : 2);  // character 7's model is body_mod_16
    ASSERT_TRUE(r.started);
    r.FarFinish();
    r.SkillTime(2);
    game::Test* t = r.tuning();
    // The start values must be copied before the release, which overwrites them in the shared Test
    // object. ScatBullet, for example, writes 0.3, 150 and 1.5, while BulletLargen must leave all
    // three equal to this copy.
    const float base[3] = {t->BulletInstance, t->BulletSpeed, t->BulletDestroyTime};
    r.skill()->CurrentSkill = c.kind;
    r.ChargeAndRelease();
    ASSERT_TRUE(r.skill()->IsFull);
    EXPECT_FLOAT_EQ(t->BulletInstance, c.instance < 0 ? base[0] : c.instance);
    EXPECT_FLOAT_EQ(t->BulletSpeed, c.speed < 0 ? base[1] : c.speed);
    EXPECT_FLOAT_EQ(t->BulletDestroyTime, c.destroy < 0 ? base[2] : c.destroy);
    EXPECT_EQ(r.car()->BulletFirePosType, c.firePos);
    EXPECT_EQ(r.skill()->isRapidBulletEff, c.effect);
    // This kind's row expects the effect to be off right after the release, so it is looked at a
    // second time just past the half second.
    if (c.kind == SkillType::Annihilate) {
      r.Seconds(0.55f);
      EXPECT_TRUE(r.skill()->isRapidBulletEff) << "Annihilate's effect from 0.5 s";
    }
    // 15 s is only an upper limit; the wait stops in the frame the skill ends.
    ASSERT_TRUE(r.game->RunUntil([&] { return !r.skill()->IsFull; }, 15));
    EXPECT_FLOAT_EQ(t->BulletInstance, base[0]);
    EXPECT_FLOAT_EQ(t->BulletSpeed, base[1]);
    EXPECT_FLOAT_EQ(t->BulletDestroyTime, base[2]);
    EXPECT_EQ(r.car()->BulletFirePosType, 1);
    EXPECT_FALSE(r.car()->isAddHeavy);
    EXPECT_FALSE(r.skill()->isRapidBulletEff);
    EXPECT_FLOAT_EQ(r.skill()->AddEnergyNum, 0);
  }
}

// Follows the jump by the clock: up at 0.3 s, down at 1.3 s, then the end of the skill, and the
// normal speed about a second after that.
TEST(JumpAssault, TheRigHopsTo30AndLandsWithTwoBlastsThenRunsAtTheRunsSpeed) {
  SkillRun r(3, 6);  // character 6: flashBeforeOne
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.skill()->CurrentSkill, SkillType::flashBeforeOne);
  engine::GameObject* rig = engine::Find("PLayerNow(Clone)");
  // Here the rig is moved and the finish stays where the level put it. 300 units leave room for
  // the whole jump, since a release close to the finish behaves differently.
  if (engine::GameObject* end = engine::Find("End(Clone)"))  // far from the finish
    rig->transform()->SetPosition({0, 0, end->transform()->position().z - 300});
  // Counts the active objects whose name begins with QiangXiBoom, so a suffix such as (Clone) does
  // not matter. Blasts that have been switched off are not counted.
  auto blasts = [] {
    std::vector<engine::GameObject*> all;
    engine::AllObjects(all);
    int n = 0;
    for (auto* o : all) n += o->name.rfind("QiangXiBoom", 0) == 0 && o->activeInHierarchy();
    return n;
  };
  r.ChargeAndRelease();
  ASSERT_TRUE(r.skill()->IsFull);
  EXPECT_EQ(blasts(), 1) << "the take-off blast";
  EXPECT_EQ(r.car()->state, game::CarState::Invincible);
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, 34);
  EXPECT_TRUE(r.board()->isFireBullet) << "firing paused";
  // The checks allow 0.6 units around the height because the rig is sampled at a frame, not at the
  // exact top or landing.
  r.Seconds(0.3f);
  EXPECT_NEAR(rig->transform()->position().y, 30, 0.6f);
  r.Seconds(1.0f);
  EXPECT_NEAR(rig->transform()->position().y, 0, 0.6f);
  // The count is of blasts still active, so 2 means the take-off blast is there beside the new
  // one.
  EXPECT_EQ(blasts(), 2) << "the landing blast";
  EXPECT_FALSE(r.board()->isFireBullet);
  ASSERT_TRUE(r.game->RunUntil([&] { return !r.skill()->IsFull; }, 3));
  EXPECT_EQ(r.car()->state, game::CarState::Run);
  EXPECT_FALSE(r.car()->GetComponent<engine::Rigidbody>()->isKinematic());
  engine::Transform* cam = engine::Camera::main()->transform();
  EXPECT_NEAR(cam->eulerAngles().x, 20, 0.5f) << "the camera back";
  // The end of the skill does not restore the speed at once, so it is compared after a further 1.1
  // s.
  r.Seconds(1.1f);
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, r.gm()->speed);
}

// Two separate runs: a release 70 units before the finish, which shows no banner, and a jump whose
// last wait is cut off from outside.
TEST(JumpAssault, NearTheFinishItStaysReleasedAndAStoppedLandingStillEnds) {
  {
    SkillRun r(3, 6);
    ASSERT_TRUE(r.started);
    engine::GameObject* end = engine::Find("End(Clone)");
    ASSERT_NE(end, nullptr);
    // Both the car and the player model are placed, one unit apart, so that the distance to the
    // finish is short whichever of them is measured.
    r.car()->transform()->SetPosition(end->transform()->position() - engine::Vector3(0, 0, 70));
    r.gm()->PLayerModle->transform()->SetPosition(end->transform()->position() - engine::Vector3(0, 0, 69));
    // With a full bar of 2, one charge from the starting energy of 1 fills it (2 / 2), so the rig
    // hardly moves on before the lift.
    r.skill()->SumEnergyNum = 2;
    r.skill()->AddEnergy();
    r.Frames(1);
    r.Lift();
    ASSERT_TRUE(r.skill()->IsFull);
    EXPECT_EQ(r.Banner(), nullptr) << "no banner near the finish";
  }
  {
    SkillRun r(3, 6);
    ASSERT_TRUE(r.started);
    if (engine::GameObject* end = engine::Find("End(Clone)"))
      engine::Find("PLayerNow(Clone)")->transform()->SetPosition({0, 0, end->transform()->position().z - 300});
    r.ChargeAndRelease();
    r.Seconds(2.3f);  // landed, waiting its second
    // Stopping the jump in its last wait must not leave the skill released or the body kinematic;
    // eight frames are allowed for the end to run.
    r.skill()->CloseShanXianInv();
    r.Frames(8);
    EXPECT_FALSE(r.skill()->IsFull) << "the common end ran";
    EXPECT_FALSE(r.car()->GetComponent<engine::Rigidbody>()->isKinematic());
  }
}

// The speed and the firing come back in the frame the skill ends, but the player's state gets a
// further 1.1 s to return to Run.
TEST(Sprint, RunsFastInvincibleWithoutFiringAndEndsAtTheRunsSpeed) {
  SkillRun r(3, 7);  // character 7: Sprint
  ASSERT_TRUE(r.started);
  r.FarFinish();
  r.SkillTime(2);
  ASSERT_EQ(r.skill()->CurrentSkill, SkillType::Sprint);
  r.ChargeAndRelease();
  ASSERT_TRUE(r.skill()->IsFull);
  // The sprint speed is a fixed 30 times the tuning factor and does not build on the run's own
  // speed, which is why the end has to put that speed back.
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, 30 * r.tuning()->SprintCarMoveSpeed);
  EXPECT_EQ(r.car()->state, game::CarState::SprintInvincible);
  EXPECT_TRUE(r.board()->isFireBullet);
  // This child of the rig is active during the sprint and must be off again after it.
  EXPECT_TRUE(r.skill()->RigChild(18)->activeSelf());
  ASSERT_TRUE(r.game->RunUntil([&] { return !r.skill()->IsFull; }, 15));
  EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, r.gm()->speed) << "the run's speed, not 30";
  EXPECT_FALSE(r.board()->isFireBullet);
  EXPECT_FALSE(r.skill()->RigChild(18)->activeSelf());
  r.Seconds(1.1f);
  EXPECT_EQ(r.car()->state, game::CarState::Run);
}

TEST(SkillDamage, TheBossFactorOfTheRowByPositionTruncatedAndAMissingRowDealsNothing) {
  SkillRun r(3, 2);
  ASSERT_TRUE(r.started);
  // A reference to the shared table, not a copy: the edits below are what SkillBossDamage reads.
  auto& rows = game::InitData::SkillValueData->SkillValueList;
  // Exactly ten rows make 9 the last valid position, so row 10 below is the first missing one.
  ASSERT_EQ(rows.size(), 10u);
  r.tuning()->BulletAttack = 7;
  rows[4].BossAttack = 1.5f;
  // 7 * 1.5 is 10.5, and the damage drops the fraction.
  EXPECT_FLOAT_EQ(game::PlayerSkill::SkillBossDamage(4), 10);
  // The row is found by its place in the list: after the swap the factor 1.5 sits at position 6,
  // and asking for 6 gives the 10 that 4 gave before.
  std::swap(rows[4], rows[6]);
  EXPECT_FLOAT_EQ(game::PlayerSkill::SkillBossDamage(6), 10) << "swapped lines swap the coefficients";
  EXPECT_FLOAT_EQ(game::PlayerSkill::SkillBossDamage(10), 0);
  // The missing row is reported in the log once, besides giving 0 damage.
  EXPECT_EQ(runctl_test::Launch::LogLines("no skill row 10"), 1);
}

// Contact is called directly, so no collision has to be staged; the tag on each target decides how
// it is treated.
TEST(Telekinesis, BlocksRiseTo15Or30AndBagsLoseFivePerContactPayingThreeOrEight) {
  SkillRun r(3, 2);
  ASSERT_TRUE(r.started);
  // The flag passed to Contact picks the height: 15 without it, 30 with it.
  for (bool field : {false, true}) {
    engine::GameObject* block = engine::CreateGameObject("Block");
    block->tag = "Enemy";
    block->AddComponent<engine::Rigidbody>();
    auto* lib = block->AddComponent<game::SpecialPrefabLib>();
    block->transform()->SetPosition({2, 0, 40});
    engine::GameObject* carrier = engine::CreateGameObject("Carrier");
    game::PsyesisOBJ::Contact(*carrier->AddComponent<game::PsyesisOBJ>(), block, field);
    EXPECT_TRUE(block->GetComponent<engine::Rigidbody>()->isKinematic());
    // The rise takes time, so the height is read after 0.85 s, when it must have arrived.
    r.Seconds(0.85f);
    EXPECT_NEAR(block->transform()->position().y, field ? 30 : 15, 0.01f);
    EXPECT_TRUE(lib->isUseRig);
  }
  for (bool big : {false, true}) {
    engine::GameObject* bag = engine::CreateGameObject(big ? "BigBag" : "Bag");
    bag->tag = big ? "BigFuDai" : "FuDai";
    auto* money = bag->AddComponent<game::MoneyLib>();
    engine::GameObject* carrier = engine::CreateGameObject("Carrier");
    auto* self = carrier->AddComponent<game::PsyesisOBJ>();
    // The coins are read before the first contact, so the difference at the end covers both
    // contacts together.
    const float coins = r.board()->DropCubeNum;
    game::PsyesisOBJ::Contact(*self, bag, false);
    EXPECT_FLOAT_EQ(money->MoneyHp, game::MoneyLib::kStartHp - 5);
    EXPECT_TRUE(bag->activeSelf());
    // The first contact takes 5 and leaves the bag active; the second uses up the rest, switches
    // the bag off and has paid 3, or 8 for the big one.
    game::PsyesisOBJ::Contact(*self, bag, false);
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_FLOAT_EQ(r.board()->DropCubeNum - coins, big ? 8 : 3);
  }
  // A target without a parent: only the debug line.
  engine::GameObject* loose = engine::CreateGameObject("Loose");
  // This tag leads to the case that looks at the target's parent; the object has none, so it must
  // stay at height 0 and the call must return normally.
  loose->tag = "CubeBarrier";
  engine::GameObject* carrier = engine::CreateGameObject("Carrier");
  game::PsyesisOBJ::Contact(*carrier->AddComponent<game::PsyesisOBJ>(), loose, false);
  EXPECT_FLOAT_EQ(loose->transform()->position().y, 0);
}
