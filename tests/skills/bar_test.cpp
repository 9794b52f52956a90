// The skill bar and its release on the real game scene.
#include <gtest/gtest.h>

#include "game/core/store/DataCtrl.h"
#include "game/run/SuperMode.h"
#include "game/weapons/PropHint.h"
#include "tests/skills/skills_fixture.h"

using skills_test::SkillRun;
using game::SkillType;

// One release followed from the first charge to the end of its drain, so each step relies on the
// state the step before it left.
TEST(SkillBar, ChargesFillTheBarAndALiftReleasesTheKindWithItsBannerIconTextAndDrain) {
  SkillRun r(3, 2);  // character 2: BulletLargen
  ASSERT_TRUE(r.started);
  r.FarFinish();
  // The kinds' durations follow the character's skill time every frame, so one frame has to pass
  // before the shortened time is in force.
  r.SkillTime(2);
  r.Frames(1);
  game::PlayerSkill* s = r.skill();
  ASSERT_EQ(s->CurrentSkill, SkillType::BulletLargen);
  EXPECT_FLOAT_EQ(s->AddEnergyNum, 1);
  const float full = s->SumEnergyNum;
  ASSERT_GT(full, 1);
  // The energy starts at 1, so this single charge makes it 2 and the fill 2 / full.
  s->AddEnergy();
  EXPECT_FLOAT_EQ(r.fill(), 2 / full) << "fill = energy / full bar";
  r.Lift();
  EXPECT_FALSE(s->IsFull) << "a lift before the bar is full does nothing";
  // The count is taken before the bar fills; the three frames after the charge would show a sound
  // that repeats while the bar stays full.
  const int before = SkillRun::SfxPlays(game::AudioSFXType::XuLiFull);
  r.Charge();
  r.Frames(3);
  EXPECT_EQ(SkillRun::SfxPlays(game::AudioSFXType::XuLiFull), before + 1) << "sound 36 once per fill";
  EXPECT_TRUE(r.board()->UISkillIcon->activeSelf());
  r.Lift();
  ASSERT_TRUE(s->IsFull);
  EXPECT_TRUE(s->isshifangjineng);
  engine::GameObject* banner = r.Banner();
  ASSERT_NE(banner, nullptr);
  EXPECT_NE(banner->GetComponent<game::PropHint>(), nullptr);
  EXPECT_EQ(banner->GetComponent<engine::Image>()->sprite.name, r.board()->PropBG[1].name);
  EXPECT_TRUE(r.board()->SkillIcone->activeSelf());
  EXPECT_EQ(r.board()->SkillCharge->sprite.name, r.board()->AllSkillSprite[1].name);
  EXPECT_EQ(r.board()->SkillDes->text, r.data().LocalizationData.bullettext);
  // The energy is read after the release, so an AddEnergy that still counted would show as a
  // higher value.
  const float energy = s->AddEnergyNum;
  s->AddEnergy();
  EXPECT_FLOAT_EQ(s->AddEnergyNum, energy) << "charges ignored while released";
  // The banner's event starts the drain over the kind's time.
  const float time = r.tuning()->BulletlargenTime;
  ASSERT_GT(time, 1);
  ASSERT_TRUE(r.game->RunUntil([&] { return r.fill() < 1; }, 2)) << "the banner's event starts the drain";
  // The bounds are wide because an eased drain is not at exactly one half after half its time.
  r.Seconds(time / 2);
  EXPECT_GT(r.fill(), 0.1f) << "half way through the drain (the tweens' default easing)";
  EXPECT_LT(r.fill(), 0.9f);
  EXPECT_TRUE(s->IsFull);
  // Half the drain has already run, so a limit of the whole time leaves slack for the end to
  // arrive.
  ASSERT_TRUE(r.game->RunUntil([&] { return !s->IsFull; }, time));
  EXPECT_FLOAT_EQ(s->AddEnergyNum, 0);
  EXPECT_FALSE(s->isshifangjineng);
  EXPECT_FLOAT_EQ(r.fill(), 0);
  EXPECT_EQ(r.Banner(), nullptr) << "the banner destroyed itself";
}

// Each block launches its own game, and the run is destroyed at the closing brace before the next
// one starts.
TEST(SkillBar, NoReleaseOnLevelOneNorInTheYuJingFightAndEndlessEnergyRefillsAfterOneCharge) {
  {
    SkillRun r(1, 2);
    ASSERT_TRUE(r.started);
    r.ChargeAndRelease();
    EXPECT_FALSE(r.skill()->IsFull) << "level 1";
  }
  {
    SkillRun r(3, 2);
    ASSERT_TRUE(r.started);
    // The boss type and the fight flag are set together; clearing the flag alone is enough to
    // allow the release below, with the type still 7.
    r.data().BossTypeNum = 7;
    r.car()->isBossBired = true;
    r.ChargeAndRelease();
    EXPECT_FALSE(r.skill()->IsFull) << "the YuJing fight";
    r.car()->isBossBired = false;
    // The refused release left the bar full, so a lift without new charges is enough.
    r.Lift();
    EXPECT_TRUE(r.skill()->IsFull) << "after the fight the next lift releases";
  }
  {
    SkillRun r(3, 2);
    ASSERT_TRUE(r.started);
    engine::CreateGameObject("Admin")->AddComponent<game::SuperMode>()->Infinite = 1;
    // The end is called directly: it sets the energy to 300 but leaves the fill at 0, and the next
    // AddEnergy brings the bar up to date.
    r.skill()->SkillCDevent();
    EXPECT_FLOAT_EQ(r.skill()->AddEnergyNum, 300);
    EXPECT_FLOAT_EQ(r.fill(), 0) << "empty after the end";
    r.skill()->AddEnergy();
    EXPECT_GE(r.fill(), 1) << "full again after one charge";
  }
}

TEST(SkillBar, AKindWithoutAReleaseStepIsNeverReleasedAndItsKillsStayNormal) {
  for (SkillType kind : {SkillType::None, SkillType::EnergyUp, SkillType::ScoreUp}) {
    SkillRun r(3, 2);
    ASSERT_TRUE(r.started);
    // The kind is replaced after the start, so the bar charges as usual and what is tested is the
    // release alone.
    r.skill()->CurrentSkill = kind;
    r.ChargeAndRelease();
    EXPECT_FALSE(r.skill()->IsFull);
    EXPECT_FALSE(r.skill()->isshifangjineng) << static_cast<int>(kind);
  }
}

TEST(SkillBar, ADeathMidSkillEndsItForGoodAndTheNextSkillLastsItsFullTime) {
  SkillRun r(3, 4);  // character 4: RapidFire
  ASSERT_TRUE(r.started);
  r.FarFinish();
  r.SkillTime(2);
  r.Frames(1);
  game::PlayerSkill* s = r.skill();
  ASSERT_EQ(s->CurrentSkill, SkillType::RapidFire);
  const float time = r.tuning()->ReturnRapidFireTime;
  ASSERT_FLOAT_EQ(time, 2);
  r.ChargeAndRelease();
  ASSERT_TRUE(s->IsFull);
  // The death comes 1 s into a 2 s skill, so a timer that outlived it would fire about 1 s later,
  // inside the next skill.
  r.Seconds(1.0f);
  r.car()->DiedAndSuccessPlayerSkill();
  r.Frames(1);
  EXPECT_FALSE(s->IsFull);
  EXPECT_FALSE(s->isshifangjineng);
  EXPECT_FALSE(s->isXuLiFull);
  EXPECT_EQ(r.Banner(), nullptr) << "a banner still playing goes";
  EXPECT_FLOAT_EQ(r.tuning()->BulletInstance, r.gm()->generation);
  // As after a revive: the bar full again, a new release.
  r.ChargeAndRelease();
  ASSERT_TRUE(s->IsFull);
  // 1.8 s is past the moment a leftover timer would fire and just short of this skill's own end.
  r.Seconds(time - 0.2f);
  EXPECT_TRUE(s->IsFull) << "nothing of the earlier life cuts this one short";
  EXPECT_FLOAT_EQ(r.tuning()->BulletInstance, 0.05f);
  ASSERT_TRUE(r.game->RunUntil([&] { return !s->IsFull; }, 3));
}
