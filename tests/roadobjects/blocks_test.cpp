// The blocks of the road on the real game scene: movers travelling as
// kinematic bodies and pushing, bodies held until the player's model passes,
// the hit flash, the crash sound, blocks with hit points (bands, label,
// delayed hit, breaking), glass walls (stages, shatter, whole again in a
// reused segment) and the authoring steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/run/CubeBarrier.h"
#include "game/run/Glass.h"
#include "game/run/HaveHpEnemy.h"
#include "game/run/InitData.h"
#include "game/run/LibContorl.h"
#include "game/run/RewardManager.h"
#include "game/run/SpecialPrefabLib.h"
#include "tests/roadobjects/objects_fixture.h"

namespace {

using game::SpecialPrefabLib;
using objects_test::Objects;

// Depth of the block under test, midway along the 0 to 100 road that several tests lay. Player
// depths are given relative to it.
constexpr float kZ = 50;

// Yields an empty string when there is no mesh renderer or no shared material, so a missing
// material fails against a named path instead of dereferencing null.
std::string MaterialOf(engine::GameObject* go) {
  auto* mesh = go->GetComponent<engine::MeshRenderer>();
  return mesh && mesh->sharedMaterial() ? mesh->sharedMaterial()->resourcePath() : "";
}

// The mover starts at x 4, outside its own bounds of 2 on either side. The run is therefore
// checked in two phases: x may not grow until it turns negative, and after that the extremes of
// the swing are recorded.
TEST(Blocks, ASideMoverFirstTravelsToTheCentreLineThenSwingsBetweenItsBoundsPushingABlock) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  engine::GameObject* segment = engine::CreateGameObject("Segment");
  segment->transform()->SetPosition({0, 0, kZ});
  engine::GameObject* mover = o.Piece("WallSlider", {0, 0, 0});
  mover->transform()->SetParent(segment->transform(), false);
  mover->transform()->SetLocalPosition({4, 0.75f, 0});
  auto* lib = mover->GetComponent<SpecialPrefabLib>();
  lib->Left_UP_Dic = 2;
  lib->Right_DownDic = 2;
  lib->MoveSpeed = 4;
  // Placed in world space at the mover's height and depth. The segment stands at x 0, so local and
  // world x agree and the block at 0.5 lies on the way from 4 to the centre.
  engine::GameObject* block = o.Piece("Enemy", {0.5f, 0.75f, kZ});
  o.Frames(2);

  // Both start far outside the reachable range, so the first recorded sample replaces them. If a
  // phase is never reached they keep these values and the bounds checks below fail too.
  float lowest = 99, highest = -99;
  bool reachedCentre = false, wentBack = false;
  float last = 4;
  // Has to last long enough to cross the centre, reach the left bound and come back to the right
  // one, or wentBack stays false.
  for (int f = 0; f < 6 * 60; ++f) {
    o.Frames(1);
    const float x = mover->transform()->localPosition().x;
    if (!reachedCentre) {
      EXPECT_LE(x, last + 1e-4f) << "frame " << f;  // straight towards the centre line first
      reachedCentre = x < 0;
    } else {
      lowest = std::min(lowest, x);
      // The right bound counts once the left one has been visited, which proves a real reversal.
      // The approach from x 4 never feeds highest.
      if (lowest < -1.9f) wentBack |= x > 1.9f;
      if (wentBack) highest = std::max(highest, x);
    }
    last = x;
  }
  EXPECT_TRUE(reachedCentre && wentBack);
  EXPECT_NEAR(lowest, -2, 0.15f);
  EXPECT_NEAR(highest, 2, 0.15f);
  EXPECT_EQ(mover->transform()->localPosition().y, 0.75f);  // it slides, it does not fall
  // The block in its way was shoved aside along the slide.
  EXPECT_GT(std::fabs(block->transform()->position().x - 0.5f), 1.0f);
}

TEST(Blocks, ARotatingMoverTurnsAboutTheUpAxisAtItsSpeed) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* spinner = o.Piece("WallSpinner", {0, 5, kZ});
  const float speed = spinner->GetComponent<SpecialPrefabLib>()->RotateSpeed;
  ASSERT_GT(speed, 0);
  o.Frames(1);
  const engine::Quaternion start = spinner->transform()->rotation();
  o.Seconds(0.5f);
  // Rotation made since start, expressed in world axes, so its vector part can be compared with
  // the world's up axis below.
  const engine::Quaternion turned = spinner->transform()->rotation() * glm::inverse(start);
  // A quaternion and its negative are the same rotation, hence the absolute value, and the cap at
  // 1 keeps rounding from giving acos a NaN. The angle read this way tops out at 180 degrees, so
  // the half-second check holds for speeds up to 360.
  const float degrees = glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(turned.w))));
  EXPECT_NEAR(degrees, speed * 0.5f, speed * 0.05f);
  // The normalized vector part is the axis of the turn. Taking the absolute y accepts either
  // direction of spin.
  EXPECT_NEAR(std::fabs(glm::normalize(glm::vec3(turned.x, turned.y, turned.z)).y), 1, 1e-3f);
}

// Tries the player 1 short of the block, then 0.5 beyond it, then far back again. The last step
// shows that the release is one-way: moving back does not make the body kinematic again.
TEST(Blocks, AHeldBlockStaysKinematicUntilThePlayersModelHasPassedIt) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  engine::GameObject* held = o.Piece("DropBarrier", {0, 0.75f, kZ});
  auto* body = held->GetComponent<engine::Rigidbody>();
  auto* lib = held->GetComponent<SpecialPrefabLib>();
  ASSERT_TRUE(lib->isUseRig);
  o.Player(kZ - 1);
  o.Frames(10);
  EXPECT_TRUE(body->isKinematic());
  o.Player(kZ + 0.5f);
  o.Frames(1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(lib->isUseRig);
  o.Player(kZ - 10);  // released for good
  o.Frames(5);
  EXPECT_FALSE(body->isKinematic());
}

TEST(Blocks, TheHitFlashOfAHaveHpBarrierEndsAfterOneSecond) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.RoadUnder(0, 100);
  engine::GameObject* block = o.Piece("HaveHpBarrier", {0, 0.75f, kZ});
  block->name = "HaveHpBarrier";
  auto* lib = block->GetComponent<SpecialPrefabLib>();
  auto* anim = block->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  o.Frames(1);
  lib->isHit = true;  // what a projectile's hit does
  anim->SetBool("isHit", true);
  // 0.9 s and then 0.2 s more bracket the one-second end: both flags still stand at 0.9 and are
  // gone by 1.1.
  o.Seconds(0.9f);
  EXPECT_TRUE(lib->isHit);
  EXPECT_TRUE(anim->GetBool("isHit"));
  o.Seconds(0.2f);
  EXPECT_FALSE(lib->isHit);
  EXPECT_FALSE(anim->GetBool("isHit"));
  EXPECT_EQ(lib->tiems, 0);
}

TEST(Blocks, OnlyAnEnemyBlockLandingOnTheRoadPlaysTheCrash) {
  for (const char* kind : {"Enemy", "CubeBarrier"}) {
    SCOPED_TRACE(kind);
    // A fresh scene for each kind, so a crash sound from the Enemy round cannot be heard in the
    // CubeBarrier round.
    Objects o;
    ASSERT_TRUE(o.ready);
    o.RoadUnder(0, 100);
    o.Frames(2);
    o.Piece(kind, {0, 4, kZ});
    // For CubeBarrier the expected result is false, so that round waits out the whole 1.5 s. A
    // shorter limit could end before the landing and prove nothing.
    const bool crashed = o.Until([&] { return o.Playing(game::AudioSFXType::CRASHGROUND); }, 1.5f);
    EXPECT_EQ(crashed, std::string(kind) == "Enemy");
  }
}

// A block with hit points, with the boss and reward builder's palettes in the scene.
struct HpBlock {
  // Being a member, the scene is built before the constructor body runs, so the body can already
  // replace the reward table and spawn into it.
  Objects o;
  engine::GameObject* go = nullptr;
  game::HaveHpEnemy* hp = nullptr;
  explicit HpBlock(int levelcolor, float HP) {
    // A table with a single row, so levelcolor is the one palette choice on offer. It is installed
    // before the block is spawned.
    auto rewards = std::make_shared<game::RewardData>();
    rewards->RewardList.resize(1);
    rewards->RewardList[0].levelcolor = levelcolor;
    game::InitData::RewardData = rewards;
    o.RoadUnder(0, 100);
    // The middle block of the boss and reward builder's block set.
    engine::GameObject* set = o.Spawn("Prefabs/Run/Levels/ValueObj", {0, 0, kZ});
    go = set->transform()->GetChild(3)->gameObject();
    hp = go->GetComponent<game::HaveHpEnemy>();
    // Set after spawning but before any frame has run, so the first frame already colours the
    // block by this value.
    hp->HP = HP;
  }
};

// Palette(2, 3) gives "Materials/Levels/Palette2_3". Entries run against the hit points: 3 belongs
// to the lowest band and 0 to the top one.
std::string Palette(int k, int entry) { return "Materials/Levels/Palette" + std::to_string(k) + "_" + std::to_string(entry); }

TEST(HpBlocks, TheColourFollowsTheHitPointBandsWithThePaletteOfTheRewardTable) {
  // An empty material stands for "keeps the one it was spawned with" and is compared with the
  // material read before the first frame.
  struct Case {
    int levelcolor;
    float HP;
    std::string material;
  } cases[] = {
      {2, 50, Palette(2, 3)},  // strictly inside the first band
      {2, 1, Palette(2, 2)},   // the band's bounds are strict: below colorTwoMax
      {2, 100, ""},            // at every maximum: unchanged
      {6, 99.5f, Palette(6, 3)},
      {7, 50, ""},             // no such palette: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelcolor) + " " + std::to_string(c.HP));
    HpBlock b(c.levelcolor, c.HP);
    ASSERT_TRUE(b.o.ready);
    const std::string made = MaterialOf(b.go);
    b.o.Frames(1);
    EXPECT_EQ(MaterialOf(b.go), c.material.empty() ? made : c.material);
  }
}

// With 10 taken per hit the block goes 35, 25, 15, 5, which walks through entries 0, 1, 2 and 3.
// The fourth hit leaves -5 and breaks it.
TEST(HpBlocks, HitByHitTheColourStepsThroughTheFourBandsAndTheBlockBreaksBelowTheLast) {
  HpBlock b(3, 35);
  ASSERT_TRUE(b.o.ready);
  game::HaveHpEnemy* hp = b.hp;
  // Bands as a builder sets them: (0, 10), then below 20, 30 and 40.
  hp->colorOneMin = 0;
  hp->colorOneMax = 10;
  hp->colorTwoMax = 20;
  hp->colorThreeMax = 30;
  hp->colorFourMax = 40;
  // A coefficient of 1 makes each hit equal to BulletAttack, which keeps the steps at exactly 10.
  game::InitData::SkillValueData->SkillValueList.at(5).attackcoefficient = 1;
  game::Test::_instance->BulletAttack = 10;  // each delayed hit takes 10
  b.o.Frames(1);
  EXPECT_EQ(MaterialOf(b.go), Palette(3, 0));  // 35: the top band
  for (int entry : {1, 2, 3}) {
    hp->StartRoutine("ReduceHp", hp->ReduceHp());
    b.o.Seconds(1.05f);
    hp->ColorByRewardPalette();  // what the projectile code does after a hit
    EXPECT_EQ(MaterialOf(b.go), Palette(3, entry)) << "at " << hp->HP;
    EXPECT_TRUE(b.go->activeSelf());
  }
  EXPECT_EQ(hp->HP, 5);
  hp->StartRoutine("ReduceHp", hp->ReduceHp());
  b.o.Seconds(1.05f);
  EXPECT_FALSE(b.go->activeSelf());
  // The reward is added to the running count, so this equality relies on DropCubeNum starting at 0
  // in a new scene.
  EXPECT_EQ(b.o.ui->DropCubeNum, hp->reward_gold);
}

TEST(HpBlocks, TheLabelShowsTheHitPointsInTheirShortestForm) {
  HpBlock b(1, 12.5f);
  ASSERT_TRUE(b.o.ready);
  b.o.Frames(1);
  ASSERT_TRUE(b.hp->TitleHptext_2);
  EXPECT_EQ(b.hp->TitleHptext_2->text, "12.5");
  b.hp->HP = 12;
  // HP was written directly, so a frame has to pass before the label shows it. A whole number
  // appears without a decimal part.
  b.o.Frames(1);
  EXPECT_EQ(b.hp->TitleHptext_2->text, "12");
}

TEST(HpBlocks, TheDelayedHitTakesTheTruncatedProductOneSecondLaterAndBreaksTheBlockAtZero) {
  HpBlock b(1, 5);
  ASSERT_TRUE(b.o.ready);
  // The gold brick looked for at the end is a pooled copy, so the pool is filled before the block
  // can break.
  b.o.WarmPool();
  game::InitData::SkillValueData->SkillValueList.at(5).attackcoefficient = 1.5f;
  game::Test::_instance->BulletAttack = 3;
  b.hp->reward_gold = 2;
  engine::GameObject* label = engine::CreateGameObject("DropMoneyText");
  b.o.ui->DropMoneyText = label->AddComponent<engine::Text>();
  b.o.ui->DropCubeNum = 1;

  b.hp->StartRoutine("ReduceHp", b.hp->ReduceHp());
  b.o.Seconds(0.9f);
  EXPECT_EQ(b.hp->HP, 5);
  b.o.Seconds(0.2f);
  EXPECT_EQ(b.hp->HP, 1);  // 3 x 1.5 = 4.5, truncated to 4
  EXPECT_TRUE(b.go->activeSelf());

  // The second hit again takes 4, so 1 becomes -3: the hit points are not clamped at zero.
  b.hp->StartRoutine("ReduceHp", b.hp->ReduceHp());
  b.o.Seconds(1.1f);
  EXPECT_EQ(b.hp->HP, -3);
  EXPECT_FALSE(b.go->activeSelf());
  // activeSelf is the child's own flag, so this shows the child was switched off itself and not
  // merely hidden along with its parent.
  EXPECT_FALSE(b.go->transform()->GetChild(1)->gameObject()->activeSelf());
  // 1 already counted plus the reward of 2.
  EXPECT_EQ(b.o.ui->DropCubeNum, 3);
  EXPECT_EQ(b.o.ui->DropMoneyText->text, "3");
  // A gold brick from the pool stands where the block was.
  bool brick = false;
  // The list also holds idle copies, so a brick counts only when it is active and stands at the
  // block's position.
  for (auto& copy : game::BulletManager::_Instance->m_dic["Goldbrick"])
    if (copy && copy->activeSelf())
      brick |= engine::Distance(copy->transform()->position(), b.go->transform()->position()) < 1e-3f;
  EXPECT_TRUE(brick);
}

// The block is hidden halfway through the delay, stays hidden past the moment the hit was due, and
// is then shown for longer than a full delay. Unchanged hit points prove the hit neither lands
// while the block is hidden nor resumes afterwards.
TEST(HpBlocks, ADelayedHitOnABlockThatWentMeanwhileDoesNothing) {
  HpBlock b(1, 5);
  ASSERT_TRUE(b.o.ready);
  game::Test::_instance->BulletAttack = 10;
  b.hp->StartRoutine("ReduceHp", b.hp->ReduceHp());
  b.o.Seconds(0.5f);
  b.go->SetActive(false);
  b.o.Seconds(1);
  b.go->SetActive(true);
  b.o.Seconds(1.1f);
  EXPECT_EQ(b.hp->HP, 5);
  EXPECT_EQ(b.o.ui->DropCubeNum, 0);
}

// What a projectile does to a glass wall: GlassHp down by 2, then the stage.
void HitGlass(game::Glass* g) {
  g->GlassHp -= 2;
  // Read after the subtraction. From 20 in steps of 2, the values 18 and 16 match no branch and
  // leave the wall whole, 14 and 12 give the first stage, 10 and 8 the second, 6 and 4 the third,
  // 2 the fourth, and 0 shatters it.
  const float hp = g->GlassHp;
  if (hp >= 12 && hp < 16) g->BrokenOne();
  else if (hp >= 8 && hp < 12) g->BrokenTwo();
  else if (hp >= 4 && hp < 8) g->BrokenThree();
  else if (hp >= 1 && hp < 4) g->BrokenFour();
  else if (hp <= 0) {
    g->Shatter();
    g->BrokenFive();
  }
}

// Each stage is a pose within one animation, so the normalized time of layer 0 tells which stage
// the wall shows.
float StageTime(game::Glass* g) {
  return g->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime;
}

TEST(GlassWalls, TheStagesFollowTheHitsAndAReusedSegmentsWallIsWholeAgain) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = o.Place(49, kZ);
  o.RoadUnder(kZ - 10, kZ + 30);
  ASSERT_NE(lib, nullptr);
  o.Player(0);
  o.Frames(2);
  auto* glass = lib->GetComponentInChildren<game::Glass>();
  ASSERT_NE(glass, nullptr);
  ASSERT_EQ(glass->GlassHp, 20);
  engine::Transform* shards = glass->transform()->GetChild(game::Glass::kShardsChild);
  // Kept from before the first hit, because shattering sets the scale to 1 and reuse has to bring
  // this one back.
  const engine::Vector3 shardScale = shards->localScale();
  struct Step {
    float hp, time;
  } steps[] = {{18, 0}, {16, 0}, {14, 0.4f}, {12, 0.4f}, {10, 0.6f}, {8, 0.6f}, {6, 0.8f}, {4, 0.8f}, {2, 1}};
  for (const Step& s : steps) {
    HitGlass(glass);
    o.Frames(1);
    EXPECT_EQ(glass->GlassHp, s.hp);
    EXPECT_NEAR(StageTime(glass), s.time, 1e-5f) << s.hp;
    // Speed 0 holds the pose; otherwise the time would run on between hits and no longer match the
    // stage.
    EXPECT_EQ(glass->GetComponent<engine::Animator>()->speed, 0);
  }
  HitGlass(glass);  // 0: it shatters
  o.Seconds(1);
  for (int i = 0; i < game::Glass::kPartCount; ++i) EXPECT_FALSE(glass->transform()->GetChild(i)->gameObject()->activeSelf());
  EXPECT_EQ(shards->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(glass->GetComponent<engine::BoxCollider>()->enabled());
  engine::Transform* shard = shards->GetChild(0);
  EXPECT_FALSE(shard->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_LT(shard->position().y, glass->transform()->position().y - 1);  // it fell

  // The player passes, the segment is handed back 5 s later and placed again.
  o.Player(kZ + 40);
  o.Seconds(5.2f);
  ASSERT_FALSE(lib->activeSelf());
  // Getting the same object back is what makes this a test of reuse, and it keeps the glass and
  // shards pointers valid for the checks below.
  ASSERT_EQ(o.Place(49, kZ + 200), lib);
  o.Frames(1);
  for (int i = 0; i < game::Glass::kPartCount; ++i) EXPECT_TRUE(glass->transform()->GetChild(i)->gameObject()->activeSelf());
  EXPECT_EQ(glass->GlassHp, 20);
  EXPECT_EQ(shards->localScale(), shardScale);
  EXPECT_TRUE(glass->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(glass->GetComponent<engine::Animator>()->enabled());
  EXPECT_NEAR(StageTime(glass), 0, 1e-5f);
  // Compared in local space, since the segment now stands 200 further on. Each shard must also be
  // kinematic again, or it would drop out of the wall.
  for (size_t k = 0; k < glass->GlassChildLocalPos.size(); ++k) {
    engine::Transform* s = shards->GetChild(static_cast<int>(k));
    EXPECT_EQ(s->localPosition(), glass->GlassChildLocalPos[k]) << k;
    EXPECT_TRUE(s->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic()) << k;
  }
}

TEST(Blocks, TheAuthoringStepsTurnABlockIntoAWallOrABlockWithHitPointsAndBack) {
  Objects o;
  ASSERT_TRUE(o.ready);
  // The hit point flag decides tag, material and the added CubeBarrier, and it wins when both
  // flags are set. The rigid flag on its own gives a wall, and it alone decides whether the body
  // is frozen.
  struct Case {
    bool rigid, hp;
    const char* tag;
    const char* material;
  } cases[] = {
      {true, true, "CubeBarrier", "Materials/Road/HpBlock"},
      {true, false, "Wall", "Materials/Road/Wall"},
      {false, true, "CubeBarrier", "Materials/Road/HpBlock"},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = o.Piece("Enemy", {0, 30, kZ});
    auto* lib = go->GetComponent<SpecialPrefabLib>();
    lib->isRigidbodys = c.rigid;
    lib->isHaveHp = c.hp;
    lib->HP = 7;
    lib->Accomplish();
    EXPECT_EQ(go->tag, c.tag);
    EXPECT_TRUE(lib->ischange);
    EXPECT_EQ(MaterialOf(go), c.material);
    EXPECT_EQ(go->GetComponent<engine::Rigidbody>()->constraints(),
              c.rigid ? engine::RigidbodyConstraints::FreezeAll : engine::RigidbodyConstraints::None);
    auto* barrier = go->GetComponent<game::CubeBarrier>();
    EXPECT_EQ(barrier != nullptr, c.hp);
    if (barrier) {
      EXPECT_EQ(barrier->HP, 7);
      EXPECT_TRUE(lib->deadEff);
    }
    lib->Reset();
    EXPECT_EQ(go->tag, "Enemy");
    // No frame runs between Reset and this check, so the component has to be gone at once and not
    // at the end of the frame.
    EXPECT_EQ(go->GetComponent<game::CubeBarrier>(), nullptr);
    EXPECT_FALSE(lib->deadEff);
    EXPECT_FALSE(lib->isRigidbodys || lib->isHaveHp);
    EXPECT_EQ(go->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(MaterialOf(go), "Materials/Road/Block");
  }
  engine::GameObject* other = o.Piece("DropBarrier", {0, 30, kZ});  // only "Enemy" blocks are authored
  auto* lib = other->GetComponent<SpecialPrefabLib>();
  lib->isHaveHp = true;
  lib->Accomplish();
  EXPECT_EQ(other->tag, "DropBarrier");
  EXPECT_FALSE(lib->ischange);
}

}  // namespace
