// The boss dash and the boss leap against the ground bosses (the tank and
// the gold pig); the rabbits' and the planes' fights are not built yet.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/services/Test.h"
#include "game/run/InitData.h"
#include "game/weapons/PlayerSkill.h"
#include "tests/bosses/boss_fixture.h"

namespace {

using boss_test::Fight;
using game::SkillType;

// Charges the bar full and lifts the finger, with a step after each change so that the game sees
// the full bar, the touch and the lift in separate frames. The kind is set first because the
// release acts on CurrentSkill. The cap of 1000 charges ends the loop if the bar never fills.
void Release(Fight& f, SkillType kind) {
  game::PlayerSkill* s = f.run()->playerskill.get();
  s->CurrentSkill = kind;
  for (int i = 0; i < 1000 && f.board()->Skill_bar->fillAmount() < 1; ++i) s->AddEnergy();
  f.Step(1);
  f.finger->Down({540, 600});
  f.Step(1);
  f.finger->Up();
  f.Step(1);
}

// The expected loss is worked out here from the table row, not taken from the skill's own
// function. The fraction is dropped: an attack of 7 with a factor of 1.5 gives 10.5, so 10. The
// row must exist, since the result is used without a check.
float Damage(int row) {
  const game::SkillValueModle* r = game::InitData::SkillValueRow(row);
  return std::trunc(game::Test::_instance->BulletAttack * r->BossAttack);
}

}  // namespace

TEST(BossSkills, TheDashHitsTheTankAtOnceWithRowFourAndEndsOnceAfterASecond) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  f.Come();
  ASSERT_NE(f.tank(), nullptr);
  // The blood is read once the boss has come and before the release, because the dash takes its
  // damage within the frames that Release steps.
  const float before = f.tank()->CurrentBlood;
  Release(f, SkillType::Sprint);
  game::PlayerSkill* s = f.run()->playerskill.get();
  ASSERT_TRUE(s->IsFull);
  EXPECT_TRUE(s->isBossLvSprint);
  EXPECT_FALSE(f.tank()->isKeepDistance);
  EXPECT_FLOAT_EQ(f.tank()->CurrentBlood, before - Damage(4));
  EXPECT_EQ(f.player()->state, game::CarState::Invincible);
  // Just over the dash's second: the boss keeps its distance again and the player leaves the
  // invincible state, while the skill itself may still be released.
  f.StepSeconds(1.1f);
  EXPECT_FALSE(s->isBossLvSprint);
  EXPECT_TRUE(f.tank()->isKeepDistance);
  EXPECT_EQ(f.player()->state, game::CarState::Run);
  // The banner's sprint end follows; the common end ran once, so energy
  // charged after it is kept.
  ASSERT_TRUE(f.StepUntil([&] { return !s->IsFull; }, 1));
  // The common end sets the energy to 0, so a second run of it would wipe this charge; the wait
  // goes a second past the ordinary sprint time to catch a late one.
  s->AddEnergy();
  const float kept = s->AddEnergyNum;
  f.StepSeconds(game::Test::_instance->SprintSpeedTime + 1);
  EXPECT_FLOAT_EQ(s->AddEnergyNum, kept);
}

TEST(BossSkills, TheLeapHitsThePigWithRowSixAfterOnePointTwoSeconds) {
  Fight f(1);
  ASSERT_TRUE(f.ok);
  f.Come();
  ASSERT_NE(f.pig(), nullptr);
  const float before = f.pig()->CurrentBlood;
  Release(f, SkillType::flashBeforeOne);
  game::PlayerSkill* s = f.run()->playerskill.get();
  ASSERT_TRUE(s->IsFull);
  EXPECT_EQ(f.player()->state, game::CarState::Invincible);
  EXPECT_TRUE(f.run()->CarMoveObj->GetComponent<engine::Rigidbody>()->isKinematic());
  // The checks at 1.0 s and 1.3 s stand on either side of the hit, and the one at 1.9 s comes
  // after the landing, when the body is handed back to physics.
  f.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(f.pig()->CurrentBlood, before);
  f.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(f.pig()->CurrentBlood, before - Damage(6));
  f.StepSeconds(0.6f);
  EXPECT_FALSE(f.run()->CarMoveObj->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(s->IsFull);
}
