// The run controller's boss services (bullet damage by skill, the damage
// number, the reward object, the camera snap), the banner's and the boss-win
// diamond's hooks, and a boss table read past its last row.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "game/bosses/BossDiamond.h"
#include "game/bosses/bosswaning.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/run/InitData.h"
#include "tests/bosses/boss_fixture.h"

namespace {

using boss_test::Fight;
using game::CarState;
using game::SkillType;

// The damage is the float product cut to an int, never rounded: 12.9 with no skill running gives
// 12, not 13. With isRapidBulletEff set, the attack is first multiplied by the BossAttack of the
// current skill's row. The expected numbers read the same loaded table, so retuning the table does
// not break the cases.
TEST(UseSkillReduceBossHp, ThePlainAttackOrTheRunningSkillsRowTruncated) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  game::GameManager* run = f.run();
  ASSERT_TRUE(run->playerskill);
  ASSERT_TRUE(game::InitData::SkillValueRow(1));
  const float rapid = game::InitData::SkillValueRow(1)->BossAttack;
  const struct {
    bool effect;
    SkillType skill;
    float attack;
    int damage;
  } cases[] = {
      {false, SkillType::RapidFire, 12.9f, 12},
      {true, SkillType::RapidFire, 12.9f, static_cast<int>(12.9f * rapid)},
      {true, SkillType::Psyesis, 12.9f, 12},  // a skill without a row: the plain attack
      {true, SkillType::SiBaDa, 10, static_cast<int>(10 * game::InitData::SkillValueRow(8)->BossAttack)},
  };
  // One fight serves every case, so each pass sets the flag, the skill and the attack again and
  // nothing is left over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.skill));
    run->playerskill->isRapidBulletEff = c.effect;
    run->playerskill->CurrentSkill = c.skill;
    f.tuning()->BulletAttack = c.attack;
    EXPECT_EQ(run->UseSkillReduceBossHp(), c.damage);
  }
  // The skill-to-row mapping is static and is checked on its own, because the cases above reach
  // only some of the skills.
  EXPECT_EQ(game::GameManager::BossAttackRow(SkillType::BulletLargen), 0);
  EXPECT_EQ(game::GameManager::BossAttackRow(SkillType::ScatBullet), 2);
  EXPECT_EQ(game::GameManager::BossAttackRow(SkillType::ScatteringFire), 3);
  EXPECT_EQ(game::GameManager::BossAttackRow(SkillType::Annihilate), 7);
}

// BiaoXue is called twice with the same number on purpose: the first call after the key is deleted
// only registers it, and the second one puts up a text. Code that asks for a single number on a
// fresh pool therefore sees nothing.
TEST(BiaoXue, ANumberOnlyOnceThePoolHasTheKey) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  game::BulletManager* pool = f.pool();
  pool->DeleteCubeHp();  // the key counts as never met again
  f.run()->BiaoXue(12, f.rig()->transform());
  // Adds 1 for each object of the key that is active; null entries and pooled, inactive ones add
  // 0.
  auto active = [&] {
    int n = 0;
    for (const auto& c : pool->m_dic[pool->CubeHp]) n += c && c->activeSelf();
    return n;
  };
  EXPECT_EQ(active(), 0) << "the first request registers the key and shows nothing";
  f.run()->BiaoXue(12, f.rig()->transform());
  ASSERT_EQ(active(), 1);
  // The count of one was asserted just before, so the checks in this loop run for exactly one
  // object.
  for (const auto& c : pool->m_dic[pool->CubeHp])
    if (c && c->activeSelf()) {
      EXPECT_EQ(c->GetComponent<engine::Text>()->text, "-12");
      EXPECT_EQ(c->transform()->parent()->gameObject()->name, "SpownText");
    }
}

// Runs once with the player's rig active and once with it switched off. Both must place the reward
// at x 0 and 130 ahead of the player; the hidden rig differs only by one log line.
TEST(ShowBossEnd_PigOrDiamed, TheRewardRisesOnTheRoadsCentreLineAheadOfThePlayerOrOfAHiddenRig) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    Fight f(0);
    ASSERT_TRUE(f.ok);
    f.Come();
    // The player is moved off the centre line to x 5, so a reward that copied the player's x would
    // fail the check for 0.
    f.player()->transform()->parent()->SetPosition({5, 0, 200});
    // The z is taken before the rig is hidden and before any frame runs, so the expected place, z
    // + 130, is the one at the moment of the call.
    const float z = f.player()->transform()->position().z;
    if (hidden) f.rig()->gameObject()->SetActive(false);
    f.run()->ShowBossEnd_PigOrDiamed();
    // Looks through all objects by the clone's name, since ShowBossEnd_PigOrDiamed is called here
    // without a result to hold on to.
    std::vector<engine::GameObject*> all;
    engine::AllObjects(all);
    engine::GameObject* reward = nullptr;
    for (auto* go : all)
      if (go->name == "BossEndPig(Clone)") reward = go;
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_FLOAT_EQ(reward->transform()->position().x, 0);
    EXPECT_NEAR(reward->transform()->position().z, z + 130, 0.01f);
    EXPECT_EQ(boss_test::Launch::LogLines("no active player rig"), hidden ? 1 : 0);
    // The reward needs time to rise; after 70 frames its height must have settled at the road's
    // level, 0.
    f.Step(70);
    EXPECT_NEAR(reward->transform()->position().y, 0, 1e-3f);
  }
}

// The snap changes the camera's distance along the road only: z ends 25 behind the model, while x
// stays within 1 of where it was when the boss came. The wait of 2.05 s ends just past the two
// seconds.
TEST(HFDistance, TwoSecondsLaterTheCameraIs25BehindThePlayerModel) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  f.Come();  // the ground entrance starts the snap
  engine::Camera* cam = engine::Camera::main();
  const float x = cam->transform()->position().x;
  f.StepSeconds(2.05f);
  EXPECT_NEAR(cam->transform()->position().z, f.run()->PLayerModle->transform()->position().z - 25, 1.0f);
  EXPECT_NEAR(cam->transform()->position().x, x, 1.0f);
}

// Calls the banner's two hooks by hand, one straight after the other, with no frame between them.
// The boss must still arrive although the object that asked for it is already inactive.
TEST(Hooks, TheBannerBringsTheBossAndHidesWithoutCancellingIt) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  engine::GameObject* banner = f.player()->BossComeWarming.get();
  ASSERT_TRUE(banner);
  auto* hook = banner->GetComponent<game::bosswaning>();
  ASSERT_TRUE(hook);
  banner->SetActive(true);
  hook->BossInstance();
  hook->CloseGameObj();
  EXPECT_FALSE(banner->activeSelf());
  // The flag is up before any frame has run, while the tank itself is looked for three frames
  // later.
  EXPECT_TRUE(f.player()->isBossBired);
  f.Step(3);
  EXPECT_TRUE(f.tank());
}

// Here no hook is called by the test: switching the banner on must be enough for its clip to bring
// the boss within 2 s and then hide the banner within another second.
TEST(Hooks, TheBannersClipRaisesTheBossAtItsMoment) {
  Fight f(6);
  ASSERT_TRUE(f.ok);
  f.player()->BossComeWarming->SetActive(true);
  ASSERT_TRUE(f.StepUntil([&] { return f.player()->isBossBired; }, 2));
  EXPECT_TRUE(f.monkey());
  ASSERT_TRUE(f.StepUntil([&] { return !f.player()->BossComeWarming->activeSelf(); }, 1));
}

// The component sits on a bare object with no image beside it. The total is the 3 diamonds set
// here plus 2, so the count-up must end at 5.
TEST(Hooks, TheDiamondsCountUpEvenWithoutTheImageFirst) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  f.Come();
  f.player()->BossDiamondNum = 3;
  engine::GameObject* go = engine::CreateGameObject("Diamond");
  auto* diamond = go->AddComponent<game::BossDiamond>();
  diamond->ShowAddNum();
  f.StepSeconds(1.5f);
  EXPECT_EQ(f.player()->HeChengBossDiamondNum, 5);
}

// The counter 42 is stored by the callback given to Fight, ahead of Come, because the tank takes
// its health from the table when it arrives. The log check asks for at least one line, as the row
// may be read more than once.
TEST(BossTables, ACounterPastTheLastRowReadsTheLastRowAndLogs) {
  Fight f(0, 10, [] { engine::Prefs::SetInt("TanksBossdefeatCount", 42); });
  ASSERT_TRUE(f.ok);
  f.Come();
  EXPECT_FLOAT_EQ(f.tank()->CurrentBlood, static_cast<float>(f.data().TankBossData.back().sumHP));
  EXPECT_GE(boss_test::Launch::LogLines("TanksBossdefeatCount 42"), 1);
}

}  // namespace
