// What a shot does to the road's objects and pickups, through real contacts:
// pooled shots launched at copies of the road's own templates on a road piece
// of their own (behind the start, over the drop zone), the rig held still.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/run/CubeBarrier.h"
#include "game/run/Glass.h"
#include "game/run/GoldBox.h"
#include "game/run/HaveHpEnemy.h"
#include "game/run/MoneyLib.h"
#include "game/run/RoadObjects.h"
#include "game/weapons/PlayerSkill.h"
#include "game/weapons/bullet.h"
#include "tests/shots/shots_fixture.h"

namespace {

using shots_test::Stored;
using shots_test::WinRun;

// The middle of that stretch, with 20 units of road on either side, so shots fired from z - 4 and
// blocks they push on stay over it.
constexpr float kZ = -70;  // the test's own stretch of road: -90 to -50

// A started run with its rig frozen and a bare road laid for the test, plus helpers that place a
// target, fire a pooled shot at it and count the results. Shots here come from Fire alone, so each
// hit can be accounted for.
struct ContactRun : WinRun {
  explicit ContactRun(int level = 3, const Stored& stored = {}) : WinRun(level, stored) {
    // Without a started run there is no board to set up; the tests assert `started` before using
    // anything else.
    if (!started) return;
    board()->CanPLay = false;     // the rig stays at the start
    board()->isFireBullet = true;  // and holds its fire
    engine::GameObject* road = engine::Instantiate(engine::Resources::Load(board()->Bumo_road));
    road->transform()->SetPosition({0, 0, -90});
    // Stretched four times along z, the piece reaches from -90 to -50.
    road->transform()->SetLocalScale({1, 1, 4});
    Seconds(2.1f);  // the pool's effects are warm
  }
  // Makes a copy of a block template whose body stays free, so shots can push it. Tests that fire
  // several times at one spot use PlaceHeld instead.
  engine::GameObject* Place(const std::string& kind, float x = 0, float y = 0.75f, float z = kZ) {
    engine::GameObject* go = engine::Instantiate(engine::Resources::Load("Prefabs/Run/Blocks/" + kind));
    go->transform()->SetPosition({x, y, z});
    return go;
  }
  // The same, its body held (kinematic), so that shot after shot meets it where it is.
  engine::GameObject* PlaceHeld(const std::string& kind, float x = 0, float y = 0.75f) {
    engine::GameObject* go = Place(kind, x, y);
    if (auto* body = go->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    return go;
  }
  // A shot (its own attack `attack`) launched at `target` from 4 in front of it; the frames until it is gone.
  game::bullet* Fire(engine::GameObject* target, float attack = 1, int frames = 12) {
    game::BulletManager* pool = game::BulletManager::_Instance;
    pool->g_ButtleName = "Green3";
    // A null first answer from the pool is asked for once more before the copy is used.
    engine::GameObject* copy = pool->GetGameObjectInDic("Green3");
    if (!copy) copy = pool->GetGameObjectInDic("Green3");
    auto* b = copy->GetComponent<game::bullet>();
    // The shot's own attack counts against a CubeBarrier. HaveHpEnemy, and a bag in a boss fight,
    // lose the run's attack from Test::_instance instead, so tests of those set that one.
    b->BulletAttack = attack;
    // Read at the moment of firing, so a target that has moved is still aimed at.
    const engine::Vector3 p = target->transform()->position();
    copy->transform()->SetPosition({p.x, p.y, p.z - 4});
    // At 80 a second the 4 units take 0.05 s, well inside the default wait. Tests that look at the
    // shot in flight pass fewer frames.
    b->Launch({0, 0, 80});
    Frames(frames);
    // The shot may already be switched off and back in the pool, so its state should be read
    // before the next Fire.
    return b;
  }
  // Kills are kept in two counters, one for plain kills and one for those under a released skill;
  // the sum serves tests that don't care which.
  float Kills() const { return board()->DropEnemyCount + board()->UseSkillDropEnemyCount; }
  game::PlayerSkill* skill() const { return gm()->playerskill.get(); }
  // The skill names the effect and the flag turns it on for the shots; clearing the flag alone
  // ends it.
  void Effect(game::SkillType s) {
    skill()->CurrentSkill = s;
    skill()->isRapidBulletEff = true;
  }
  // Counts the copies in use and skips empty entries. Other copies may be active already, so tests
  // mostly compare with a count taken before.
  int ActivePooled(const std::string& key) const {
    int n = 0;
    for (const auto& c : game::BulletManager::_Instance->m_dic[key]) n += c && c->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST(Contacts, ABlockWithHitPointsBreaksAtZeroAndScoresOneKillHoweverManyShotsFollowAndWhereverItFalls) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  engine::GameObject* block = run.PlaceHeld("CubeBarrier");
  auto* hp = block->GetComponent<game::CubeBarrier>();
  ASSERT_EQ(hp->HP, 10);
  // Kept so that later checks measure the gain and not the run's total.
  const float score = run.player()->CurrentLvScore;
  run.Fire(block, 4);
  run.Fire(block, 4);
  // 10 - 4 - 4 leaves 2, so the block still stands and nothing is counted.
  EXPECT_FLOAT_EQ(hp->HP, 2);
  EXPECT_EQ(run.Kills(), 0);
  // The third 4 takes the points to 0 or below, which marks the block dead and scores it once.
  run.Fire(block, 4);
  EXPECT_TRUE(hp->isDie);
  EXPECT_EQ(run.Kills(), 1);
  EXPECT_FLOAT_EQ(run.player()->CurrentLvScore - score, game::InitData::StageRow(4)->score_normal)
      << "scored from the row after the level's own";
  run.Fire(block, 4);
  run.Fire(block, 4);
  EXPECT_EQ(run.Kills(), 1) << "the shots that still hit it count nothing";
  // Pushed off the road into the drop zone it is taken away, not counted again.
  block->GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
  block->transform()->SetPosition({0, -12, kZ});
  run.Frames(3);
  EXPECT_FALSE(block->activeSelf());
  EXPECT_EQ(run.Kills(), 1);
  // A whole one pushed off counts there, once.
  engine::GameObject* other = run.Place("CubeBarrier", 3);
  other->transform()->SetPosition({3, -12, kZ});
  run.Frames(3);
  EXPECT_EQ(run.Kills(), 2);
}

TEST(Contacts, TheKillScoreComesFromTheStageRowAfterTheLevel) {
  ContactRun run(9);  // level 9 scores from level 10's row
  ASSERT_TRUE(run.started);
  // If both rows paid the same, the test couldn't tell which one was used, so their difference is
  // asserted first.
  ASSERT_NE(game::InitData::StageRow(9)->score_normal, game::InitData::StageRow(10)->score_normal);
  engine::GameObject* block = run.PlaceHeld("CubeBarrier");
  const float score = run.player()->CurrentLvScore;
  // An attack of 20 breaks the block's 10 points in one shot.
  run.Fire(block, 20);
  EXPECT_FLOAT_EQ(run.player()->CurrentLvScore - score, game::InitData::StageRow(10)->score_normal);
  // Under a released skill the kill counts apart, with the skill's score.
  run.skill()->isshifangjineng = true;
  engine::GameObject* second = run.PlaceHeld("CubeBarrier", 3);
  run.Fire(second, 20);
  // The released skill sends the kill to its own counter.
  EXPECT_EQ(run.board()->UseSkillDropEnemyCount, 1);
  // The gain is one plain score and one skill score: the second kill adds score_dazhao in place of
  // score_normal, not on top of it.
  EXPECT_FLOAT_EQ(run.player()->CurrentLvScore - score,
                  game::InitData::StageRow(10)->score_normal + game::InitData::StageRow(10)->score_dazhao);
}

TEST(Contacts, AShotPushesABlockOnAndFliesOnWithOneHitFeedbackAtATime) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  engine::GameObject* block = run.Place("Enemy");
  // Four frames are enough for the contact but leave the feedback pending, which the default wait
  // would outlast.
  game::bullet* shot = run.Fire(block, 1, 4);
  EXPECT_GT(block->GetComponent<engine::Rigidbody>()->velocity().z, 5) << "pushed by the shot's body";
  EXPECT_TRUE(shot->gameObject()->activeSelf()) << "the shot flies on";
  EXPECT_NE(run.board()->Cor_0.id(), 0u) << "the hit feedback is pending";
  run.Frames(4);
  // An id of 0 means an empty slot; while it holds another value, a hit feedback is still running.
  EXPECT_EQ(run.board()->Cor_0.id(), 0u) << "0.05 s later the slot is free";
  EXPECT_EQ(run.Kills(), 0) << "a pushed block counts only where it falls";
}

TEST(Contacts, AGlassWallCracksStageByStageAndShattersOnceOnItsEighthShot) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  engine::GameObject* lib = engine::Instantiate(engine::Resources::Load("CreatPrefab/Library/NewLibrary/108"));
  engine::GameObject* wall = nullptr;
  // The wall is found by its tag among the direct children of the library piece.
  for (engine::Transform* c : lib->transform()->children())
    if (c->gameObject()->CompareTag("SpecialGlass")) wall = c->gameObject();
  ASSERT_NE(wall, nullptr);
  // Moves the whole piece so that the wall itself, not the piece's origin, stands at kZ.
  lib->transform()->SetPosition({0, 0, kZ - wall->transform()->localPosition().z});
  auto* glass = wall->GetComponent<game::Glass>();
  glass->GlassHp = 16;
  // The crack is a point in the wall's animation: the normalized time on layer 0 goes from 0 for
  // whole to 1 for the last stage.
  auto stage = [&] { return wall->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime; };
  // Breaking 16 points on the eighth equal shot means 2 a shot: 14 and 12 left show 0.4, 10 and 8
  // show 0.6, 6 and 4 show 0.8, and 2 shows 1. The eighth shot is fired after the loop.
  const float expected[] = {0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f};
  for (float want : expected) {
    game::bullet* shot = run.Fire(wall);
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "each shot stops at the glass";
    EXPECT_NEAR(stage(), want, 1e-4f) << glass->GlassHp;
  }
  EXPECT_EQ(run.Kills(), 0);
  run.Fire(wall);
  EXPECT_LE(glass->GlassHp, 0);
  EXPECT_EQ(run.Kills(), 1);
  EXPECT_FALSE(wall->GetComponent<engine::BoxCollider>()->enabled()) << "shattered";
  EXPECT_FALSE(wall->transform()->GetChild(0)->gameObject()->activeSelf());
  // The first piece under child 5 is no longer kinematic, so it can fall; child 0 is hidden at the
  // same time.
  EXPECT_FALSE(wall->transform()->GetChild(5)->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic());
  // A wall at 18 shows no crack after its first shot.
  engine::GameObject* lib2 = engine::Instantiate(engine::Resources::Load("CreatPrefab/Library/NewLibrary/108"));
  engine::GameObject* wall2 = nullptr;
  for (engine::Transform* c : lib2->transform()->children())
    if (c->gameObject()->CompareTag("SpecialGlass")) wall2 = c->gameObject();
  // Ten further along, clear of the wall already broken.
  lib2->transform()->SetPosition({0, 0, kZ + 10 - wall2->transform()->localPosition().z});
  wall2->GetComponent<game::Glass>()->GlassHp = 18;
  run.Fire(wall2);
  // The first shot leaves 16, and the cracks begin below that.
  EXPECT_NEAR(wall2->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-4f);
}

TEST(Contacts, LuckyBagsPayByTheirKindOnceWornDown) {
  // The pay follows the bag's name as well as its template: the same FuDai template pays 2 coins
  // under its own name and 1 as PiggyBank_A_Money.
  struct Case {
    const char* kind;
    const char* name;
    bool boss;
    int shots;
    float coins;
  } cases[] = {{"FuDai", "FuDai", false, 10, 2},
               {"FuDai", "PiggyBank_A_Money", false, 10, 1},
               {"BigFuDai", "BigFuDai", false, 10, 5},
               {"FuDai", "FuDai", true, 3, 2}};  // the run's attack 4 a shot in a boss fight
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.boss ? " in a boss fight" : ""));
    ContactRun run;
    ASSERT_TRUE(run.started);
    // Set in every case, but it takes effect in the boss fight alone: there 3 shots of 4 wear down
    // the 10 points, while elsewhere the bag loses 1 a shot and needs 10.
    game::Test::_instance->BulletAttack = 4;
    run.player()->isBossBired = c.boss;
    engine::GameObject* bag = run.PlaceHeld(c.kind, 0, 1);
    bag->name = c.name;
    ASSERT_EQ(bag->GetComponent<game::MoneyLib>()->MoneyHp, 10);
    // All shots but the last, so that the bag can be checked still standing and unpaid just before
    // it goes.
    for (int i = 0; i < c.shots - 1; ++i) {
      game::bullet* shot = run.Fire(bag);
      EXPECT_FALSE(shot->gameObject()->activeSelf()) << "a bag stops the shot";
    }
    EXPECT_TRUE(bag->activeSelf());
    EXPECT_EQ(run.board()->DropCubeNum, 0);
    run.Fire(bag);
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_EQ(run.board()->DropCubeNum, c.coins);
    EXPECT_EQ(run.board()->DropMoneyText->text, game::roadobjects::ShortNumber(c.coins));
    EXPECT_EQ(run.Kills(), 1);
  }
}

TEST(Contacts, ABlockWithVisibleHitPointsLosesTheRunsAttackAndPaysItsGoldAtZero) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  game::Test::_instance->BulletAttack = 12.5f;
  engine::GameObject* block = run.PlaceHeld("CubeBarrier");
  block->tag = "SpecialHaveHpEnemy";
  // The template's own component is switched off so that its 10 points don't react to the shots;
  // the tag and the added HaveHpEnemy decide instead.
  block->GetComponent<game::CubeBarrier>()->SetEnabled(false);
  auto* hp = block->AddComponent<game::HaveHpEnemy>();
  hp->HP = 30;
  hp->reward_gold = 6;
  // The shot's own attack is 1, yet 12.5 goes: 30 - 12.5 = 17.5.
  run.Fire(block);
  EXPECT_FLOAT_EQ(hp->HP, 17.5f);
  // A skill effect without a row of its own (Sprint) does no damage.
  run.Effect(game::SkillType::Sprint);
  run.Fire(block);
  EXPECT_FLOAT_EQ(hp->HP, 17.5f);
  // With the effect off the run's attack counts again: 17.5 goes to 5, and the second shot takes
  // it below 0.
  run.skill()->isRapidBulletEff = false;
  run.Fire(block);
  run.Fire(block);
  EXPECT_FALSE(block->activeSelf());
  EXPECT_EQ(run.board()->DropCubeNum, 6) << "its gold";
  EXPECT_GE(run.ActivePooled("Goldbrick"), 1);
}

TEST(Contacts, AShotOpensTheGoldBoxWhichDropsItsItemHalfASecondLater) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  engine::GameObject* box = engine::Instantiate(engine::Resources::Load(run.board()->RoadSurface));
  box->transform()->SetPosition({0, 0, kZ});
  auto* gold = box->GetComponentInChildren<game::GoldBox>();
  ASSERT_NE(gold, nullptr);
  engine::GameObject* target = gold->gameObject();
  // The box's points differ from its one-shot opening: the hit takes a single point, and the
  // collider goes off whatever is left.
  const int hits = gold->BoxHp;
  // Few frames, so that the box is seen opened while its item is still to come.
  game::bullet* shot = run.Fire(target, 1, 6);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_EQ(gold->BoxHp, hits - 1);
  EXPECT_FALSE(target->GetComponent<engine::BoxCollider>()->enabled()) << "one shot opens it";
  EXPECT_FALSE(gold->isInstanceBox);
  // Just past the half second, counted on top of the frames already run.
  run.Seconds(0.55f);
  EXPECT_TRUE(gold->isInstanceBox) << "the item is dropped";
}

TEST(Contacts, EveryFifthShotOnAnyProliferationBlockSpawnsAPickup) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  engine::GameObject* a = run.Place("Wall", -3);
  engine::GameObject* b = run.Place("Wall", 3);
  a->tag = b->tag = "ProliferationBarrier";
  const int before = run.ActivePooled("PickUpBlue");
  // Alternates between the two blocks, b first, to show that they share one count on the board.
  for (int i = 0; i < 4; ++i) run.Fire(i % 2 ? a : b);
  EXPECT_EQ(run.board()->BreakCount, 4);
  EXPECT_EQ(run.ActivePooled("PickUpBlue"), before);
  EXPECT_EQ(run.board()->PBox_02_A->color(), engine::Color(0, 1, 0, 1)) << "green again 0.1 s after a white flash";
  // Fired with no frames of its own: the wait below stops at the frame where the count returns to
  // 0, so the blue is read before the colour can change back.
  run.Fire(a, 1, 0);
  ASSERT_TRUE(run.game->RunUntil([&] { return run.board()->BreakCount == 0; }, 0.5f));
  EXPECT_EQ(run.board()->PBox_02_A->color(), engine::Color(0, 0, 1, 1)) << "blue at the fifth";
  EXPECT_EQ(run.ActivePooled("PickUpBlue"), before + 1);
}

TEST(Contacts, TheAnnihilateShotErasesWhatItTouchesAndFliesOnButBagsPayAgainAndStay) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  run.Effect(game::SkillType::Annihilate);
  engine::GameObject* block = run.Place("Enemy");
  game::bullet* shot = run.Fire(block, 1, 4);
  EXPECT_FALSE(block->activeSelf()) << "erased";
  EXPECT_TRUE(shot->gameObject()->activeSelf()) << "the shot passes on";
  // Set aside at x = 3, out of the line of the shot that flies on.
  engine::GameObject* bag = run.PlaceHeld("FuDai", 3, 1);
  bag->name = "FuDai";  // a bag of that name (any other is erased)
  run.Fire(bag, 1, 4);
  // A second contact pays again and wears nothing down: two shots at 2 coins make 4, and the bag
  // stays.
  run.Fire(bag, 1, 4);
  EXPECT_TRUE(bag->activeSelf());
  EXPECT_EQ(run.board()->DropCubeNum, 4) << "2 coins a contact";
}

TEST(Contacts, AHazardsTriggerStopsTheShotWithASpark) {
  ContactRun run;
  ASSERT_TRUE(run.started);
  // A bare object is enough: the shot reacts to the tag and the trigger, with no hazard script
  // behind them.
  engine::GameObject* hammer = engine::CreateGameObject("Head");
  hammer->tag = "hammer";
  auto* box = hammer->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({3, 3, 1});
  hammer->transform()->SetPosition({0, 1, kZ});
  // Compared as a difference, since sparks from the pool may be active already.
  const int sparks = run.ActivePooled("ValueLvEff2");
  game::bullet* shot = run.Fire(hammer, 1, 6);
  EXPECT_FALSE(shot->gameObject()->activeSelf());
  EXPECT_EQ(run.ActivePooled("ValueLvEff2"), sparks + 1);
}

}  // namespace
