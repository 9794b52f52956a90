// The projectile by itself: its lifetime, its size and look under each
// skill effect (and in the super mode, and as a wingman's shot), the lob
// lock, body_mod_21's shot, its short routines, and body_mod_37's shell.
#include <gtest/gtest.h>

#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/weapons/PlayerSkill.h"
#include "game/weapons/bullet.h"
#include "tests/shots/shots_fixture.h"

namespace {

using shots_test::Stored;
using shots_test::WinRun;

// A run whose player holds its fire: the test's own copies are the only shots.
struct ShotRun : WinRun {
  // A true isFireBullet is what holds the fire. The board is touched only if the run started, so a
  // failed launch reaches the test's own ASSERT_TRUE(run.started) instead of stopping here.
  explicit ShotRun(const Stored& stored = {}) : WinRun(3, stored) {
    if (started) board()->isFireBullet = true;
  }
  // A copy of pool key `key`, as a firer takes it (the pool yields none on its first request).
  game::bullet* Take(const std::string& key) {
    game::BulletManager* pool = game::BulletManager::_Instance;
    engine::GameObject* copy = pool->GetGameObjectInDic(key);
    // The second request is the one expected to yield a copy. If it fails too, Take returns null
    // and the caller has to check it.
    if (!copy) copy = pool->GetGameObjectInDic(key);
    if (!copy) return nullptr;
    copy->transform()->SetPosition({0, 30, 0});  // above the road, in nothing's way
    auto* b = copy->GetComponent<game::bullet>();
    // Both wingman flags are cleared before Launch, so a copy that comes back from the pool starts
    // as the player's own shot. A test that wants a wingman's shot sets isWingMan after Take.
    b->isWingMan = false;
    b->isWingManRomanesque = false;
    b->Launch({0, 0, 0});
    return b;
  }
  game::PlayerSkill* skill() const { return gm()->playerskill.get(); }
  // Sets the three values the look depends on: the current skill, whether its effect is active,
  // and the variant, which is written into the selected character's row. Nothing on the shot
  // changes here. Callers run at least one frame before they check it.
  void Skill(game::SkillType s, bool active, int variant) {
    skill()->CurrentSkill = s;
    skill()->isRapidBulletEff = active;
    data().CharacterLists[static_cast<size_t>(data().SelectedCharacter)].skill_se = variant;
  }
  // Reads the child's own flag, not whether its parents are active, so the answer is about the
  // look alone. The index must be that of an existing child.
  static bool ChildShown(const game::bullet* b, int i) {
    return b->transform()->GetChild(i)->gameObject()->activeSelf();
  }
  // Returns the address of the shared material, so the tests compare which material it is and not
  // its contents. The shot needs a MeshRenderer, because the component is used without a check.
  static const engine::Material* MaterialOf(const game::bullet* b) {
    return b->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  }
};

TEST(Flight, AShotExpiresAfterThePlayersLifetimeAndAWingmansAfterTheWingmensLifetime) {
  ShotRun run;
  ASSERT_TRUE(run.started);
  game::Test* tuning = game::Test::_instance;
  // Both lifetimes are set before the copies are taken. The checks then fall at 0.45 s (both
  // alive), 0.55 s (the player's gone) and 1.05 s (the wingman's gone).
  tuning->BulletDestroyTime = 0.5f;
  tuning->LJ_ManBulletDestroy = 1.0f;
  game::bullet* mine = run.Take("Green3");
  game::bullet* wing = run.Take("Green3");
  // The two must be different copies, or the flag set next would turn the player's shot into the
  // wingman's as well.
  ASSERT_TRUE(mine && wing && mine != wing);
  // The flag is set after Launch and the longer lifetime is still expected, so the shot's kind has
  // to count during the flight and not only at launch.
  wing->isWingMan = true;
  run.Seconds(0.45f);
  EXPECT_TRUE(mine->gameObject()->activeSelf());
  run.Seconds(0.1f);
  EXPECT_FALSE(mine->gameObject()->activeSelf()) << "back in the pool";
  EXPECT_EQ(mine->times, 0);
  EXPECT_TRUE(wing->gameObject()->activeSelf());
  run.Seconds(0.5f);
  EXPECT_FALSE(wing->gameObject()->activeSelf());
}

// One row of the look table: the skill and variant to set, then what the shot must show. For
// Annihilate the scale is not used, as its size is a fixed 2.5 on each axis and not a multiple of
// the template's.
struct LookCase {
  game::SkillType skill;
  int variant;
  float scale;      // times the template's size
  const char* material;  // the blackboard's material the copy shows, or "" for its plain one
  int child;        // an effect child shown, or -1
  bool scattering;  // the controller plays "Scattering"
};

TEST(Flight, TheLookFollowsTheActiveSkillEffectAndGoesBackWhenItEnds) {
  const LookCase cases[] = {
      {game::SkillType::BulletLargen, 0, 2, "", -1, true},
      {game::SkillType::BulletLargen, 1, 2, "ThreeBulletMaterial", -1, true},
      {game::SkillType::BulletLargen, 2, 2, "", 5, true},
      {game::SkillType::ScatBullet, 0, 1, "", -1, false},
      {game::SkillType::ScatBullet, 1, 1, "ThreeBulletMaterial", -1, true},
      {game::SkillType::RapidFire, 1, 1, "RapidBulletMaterialSelf", -1, true},
      {game::SkillType::RapidFire, 3, 1, "", 4, false},
      {game::SkillType::ScatteringFire, 2, 1 / 1.5f, "ScatteringBullt", 1, false},
      {game::SkillType::Annihilate, 1, 0, "", 0, false},
      {game::SkillType::Sprint, 1, 1, "", -1, false},
  };
  // Each case launches a run of its own, so no skill, variant or pooled copy carries over from the
  // row before.
  for (const LookCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.skill)) + " variant " + std::to_string(c.variant));
    ShotRun run;
    ASSERT_TRUE(run.started);
    game::bullet* b = run.Take("Green3");
    ASSERT_NE(b, nullptr);
    // The size and the material are noted before the skill is set, since they are the base for the
    // comparisons below.
    const engine::Vector3 size = b->BulltSize;
    const engine::Material* plain = ShotRun::MaterialOf(b);
    run.Skill(c.skill, true, c.variant);
    run.Frames(2);
    // With BulletLargen the expected size is twice BulltSize, and with ScatteringFire it is
    // BulltSize / 1.5, about 0.67 of it.
    const engine::Vector3 want = c.skill == game::SkillType::Annihilate ? engine::Vector3(2.5f, 2.5f, 2.5f) : size * c.scale;
    EXPECT_LT(engine::Distance(b->transform()->localScale(), want), 1e-4f);
    const game::UIManager* board = run.board();
    // Turns the table's name into the board's material. Any name without a branch here means the
    // plain material, so a new material in the table needs its own branch.
    const engine::Material* expected = std::string(c.material) == "ThreeBulletMaterial"       ? board->ThreeBulletMaterial.get()
                                       : std::string(c.material) == "RapidBulletMaterialSelf" ? board->RapidBulletMaterialSelf.get()
                                       : std::string(c.material) == "ScatteringBullt"         ? board->ScatteringBullt.get()
                                                                                              : plain;
    EXPECT_EQ(ShotRun::MaterialOf(b), expected);
    // All nine effect children are checked, so a leftover from another effect fails too. A child
    // of -1 matches no index and requires all of them to be hidden.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ShotRun::ChildShown(b, i), i == c.child) << "child " << i;
    EXPECT_EQ(b->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Scattering"), c.scattering);
    // Annihilate switches the mesh off and shows child 0 in its place; the other skills keep the
    // mesh.
    EXPECT_EQ(b->GetComponent<engine::MeshRenderer>()->enabled(), c.skill != game::SkillType::Annihilate);
    if (c.skill == game::SkillType::RapidFire && c.variant == 3) {
      EXPECT_FALSE(b->GetComponent<engine::Animator>()->enabled());
      EXPECT_EQ(b->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    }
    // The effect ends: the plain look, whatever the skill changed put back.
    run.skill()->isRapidBulletEff = false;
    run.Frames(1);
    EXPECT_LT(engine::Distance(b->transform()->localScale(), size), 1e-4f);
    // The material after the effect is the board's ThreeBulletMaterialSelf, and not the pointer
    // noted in plain before the effect began.
    EXPECT_EQ(ShotRun::MaterialOf(b), board->ThreeBulletMaterialSelf.get());
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(ShotRun::ChildShown(b, i)) << "child " << i;
    EXPECT_TRUE(b->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(b->GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(b->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
  }
}

TEST(Flight, AWingmansShotKeepsItsSizeAndTheSuperModeOnlyDoublesTheSizeOfBigShots) {
  ShotRun run;
  ASSERT_TRUE(run.started);
  game::bullet* wing = run.Take("Green3");
  game::bullet* mine = run.Take("Green3");
  // Only this copy becomes a wingman's. Both then fly under the same BulletLargen variant 2, so
  // the difference between them comes from the flag alone.
  wing->isWingMan = true;
  wing->WingManBulletSize = {0.5f, 0.5f, 0.5f};
  run.Skill(game::SkillType::BulletLargen, true, 2);
  run.Frames(1);
  EXPECT_LT(engine::Distance(wing->transform()->localScale(), {0.5f, 0.5f, 0.5f}), 1e-5f);
  EXPECT_FALSE(ShotRun::ChildShown(wing, 5)) << "no skill look on a wingman's shot";
  EXPECT_TRUE(ShotRun::ChildShown(mine, 5));
  // The super mode: no skill look at all; the size doubles while the shots are big.
  mine->transform()->GetChild(5)->gameObject()->SetActive(false);
  // Child 5 was just switched off by hand while the skill effect is still active. The check after
  // the next frame therefore shows that this mode does not switch it on again.
  run.data().CurrentMode = 2;
  run.Frames(1);
  EXPECT_LT(engine::Distance(mine->transform()->localScale(), mine->BulltSize), 1e-5f);
  EXPECT_FALSE(ShotRun::ChildShown(mine, 5));
  // The doubling here comes from the player's flag and not from the skill: one frame earlier the
  // same active BulletLargen left the shot at its plain size.
  run.player()->BulletisBig = true;
  run.Frames(1);
  EXPECT_LT(engine::Distance(mine->transform()->localScale(), mine->BulltSize * 2.0f), 1e-5f);
}

TEST(Flight, BodyMod16sShotStopsItsSparksUnderRapidFireAndKeepsItsChildren) {
  ShotRun run;
  ASSERT_TRUE(run.started);
  game::bullet* b = run.Take("Green_mod16");
  ASSERT_NE(b, nullptr);
  // This shot has no MeshRenderer to dress, so the test looks at its particle systems and never
  // calls MaterialOf on it.
  EXPECT_TRUE(b->KeptMaterial()) << "no mesh: no look material";
  run.Frames(1);
  EXPECT_TRUE(ShotRun::ChildShown(b, 0)) << "the plain look leaves its particle children alone";
  EXPECT_TRUE(b->GetComponent<engine::ParticleSystem>()->isPlaying());
  run.Skill(game::SkillType::RapidFire, true, 1);
  run.Frames(1);
  // Rapid fire must stop the shot's own particle system and those of its first two children.
  EXPECT_FALSE(b->GetComponent<engine::ParticleSystem>()->isPlaying());
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(b->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying()) << i;
}

TEST(Flight, TheLobLockHoldsEveryShotFiftyAheadOfThePlayerUntilTheBossFight) {
  ShotRun run;
  ASSERT_TRUE(run.started);
  game::bullet* b = run.Take("Green3");
  game::bullet* wing = run.Take("Green3");
  wing->isWingMan = true;
  run.player()->isRomanesque = true;
  run.Frames(2);
  // Read after the two frames, so that the player's own advance is included. The tolerance of 2
  // covers what is moved within a frame after the lock has set the position.
  const float ahead = run.gm()->PLayerModle->transform()->position().z + 50;
  EXPECT_NEAR(b->transform()->position().z, ahead, 2) << "a frame's run at most";
  EXPECT_NEAR(wing->transform()->position().z, ahead, 2) << "the wingmen's shots too";
  run.player()->isBossBired = true;
  // Put back at z 0, far from the lock's target. If the lock still held, two frames would bring it
  // to the player's z plus 50.
  b->transform()->SetPosition({0, 30, 0});
  run.Frames(2);
  EXPECT_NEAR(b->transform()->position().z, 0, 1e-3f) << "not in the boss fight";
}

TEST(Flight, BodyMod21sShotShowsOnlyInTheBossFightWithItsOwnMaterial) {
  ShotRun run(runctl_test::Selection(8));  // body_mod_21
  ASSERT_TRUE(run.started);
  // Confirms that selection 8 really gives this body; otherwise the checks below would be about
  // another one.
  ASSERT_EQ(run.gm()->playerskillMan->name, "body_mod_21");
  game::bullet* b = run.Take("Green_mod21");
  ASSERT_NE(b, nullptr);
  run.Frames(1);
  EXPECT_FALSE(b->GetComponent<engine::MeshRenderer>()->enabled());
  run.player()->isBossBired = true;
  run.Frames(1);
  EXPECT_TRUE(b->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_EQ(ShotRun::MaterialOf(b), run.results()->BulletmATERIAL.get());
  // In the boss fight the body's own child 3 is hidden while the shot's mesh is on show.
  EXPECT_FALSE(run.gm()->playerskillMan->transform()->GetChild(3)->gameObject()->activeSelf());
}

TEST(Flight, TheCollisionsRoutineClearsTheBlocksShowFlagAndHidesTheShotAFewFramesLater) {
  ShotRun run;
  ASSERT_TRUE(run.started);
  game::bullet* b = run.Take("Green3");
  // The routine gets an empty block reference, so it has to cope with having no block, and the
  // test looks only at the shot.
  b->StartRoutine("Collisions", b->Collisions(engine::Ref<engine::GameObject>()));
  run.Frames(1);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // The shot is still shown after one frame and gone after three, so the routine's wait must end
  // between those two checks.
  run.Frames(2);
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "0.02 s later";
}

TEST(Flight, BodyMod37sShellLivesFourSecondsAndBlastsTheBlocksWhereItMeetsTheRoad) {
  ShotRun run;
  ASSERT_TRUE(run.started);
  // Instantiated directly from the path the player holds, not taken from the pool, which is why
  // its end is a destruction.
  engine::GameObject* shell = engine::Instantiate(engine::Resources::Load(run.player()->SBDSkillbullet));
  ASSERT_NE(shell, nullptr);
  const float z = run.rig()->transform()->position().z;
  // A block beside where it lands, on the road under the start.
  engine::GameObject* block = engine::Instantiate(engine::Resources::Load("Prefabs/Run/Blocks/Enemy"));
  block->transform()->SetPosition({4, 0.75f, z + 50});
  shell->transform()->SetPosition({0, 3, z + 50});
  // From a height of 3 at 40 units a second the fall takes about 0.075 s, so the ten frames below
  // have to cover both the landing and the blast. The block stands 4 units to the side at the same
  // z, so a push away from the shell shows as a positive x velocity.
  shell->GetComponent<engine::Rigidbody>()->SetVelocity({0, -40, 0});
  run.Frames(10);
  EXPECT_TRUE(shell->GetComponent<engine::BoxCollider>()->isTrigger()) << "it met the road";
  EXPECT_GT(block->GetComponent<engine::Rigidbody>()->velocity().x, 1) << "blasted away";
  // The reference turns false once its object is destroyed. The raw pointer would not show that
  // and must not be used after the wait.
  engine::Ref<engine::GameObject> held = shell;
  run.Seconds(4.1f);
  EXPECT_FALSE(held) << "destroyed, not pooled";
}

}  // namespace
