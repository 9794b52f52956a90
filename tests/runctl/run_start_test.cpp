// The run start of a normal run on the real game scene: gravity, the boss
// bar's hit points, the run's shot values by character and weapon row (and
// the special model's), the level gates of skill and clean-screen button,
// and the clamps of out-of-range stored and table values.
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/ui_widgets.h"
#include "game/bosses/HpManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/UIRewads.h"
#include "game/player/CarMove.h"
#include "game/run/InitData.h"
#include "game/run/SuperMode.h"
#include "tests/runctl/runctl_fixture.h"

namespace {

using runctl_test::Launch;
using runctl_test::Selection;
using runctl_test::Stored;
using runctl_test::operator+;

struct ShotCase {
  int secondId;      // selected character
  int ammoSecondId;  // selected weapon
  int level;         // stored level number
};

class ShotValues : public ::testing::TestWithParam<ShotCase> {};

// Compares the live values after a start with the rows they come from, read from the loaded
// tables, so a change in the tables' numbers does not break it. Only the special model's values
// and the fixed constants are spelled out here.
TEST_P(ShotValues, FollowTheCharacterAndWeaponRows) {
  const ShotCase c = GetParam();
  Launch run(Selection(c.secondId, c.ammoSecondId) + Stored{{"LevelNum_Key", c.level}});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(run.TapStart());
  run.Frames(1);

  const game::CharacterList* character = game::GameManager::SelectedCharacter();
  const game::AmmoList* ammo = game::GameManager::SelectedAmmo();
  ASSERT_TRUE(character && ammo);
  // Confirms that the stored selection took effect; otherwise the checks below could agree with
  // the rows of a fallback character or weapon.
  ASSERT_EQ(character->secondId, c.secondId);
  ASSERT_EQ(ammo->secondId, c.ammoSecondId);
  game::GameManager* gm = run.gm();
  ASSERT_TRUE(gm->playerskillMan);
  // Decided by the model's name, not by the id, so the expectations follow the model that is
  // really in use.
  const bool special = gm->playerskillMan->name == "body_mod_21";
  const game::StageModle* stage = game::InitData::StageRow(c.level);
  ASSERT_TRUE(stage);

  EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -60, 0));
  game::Test* test = game::Test::_instance;
  EXPECT_FLOAT_EQ(test->BulletSpeed, special ? 500.0f : ammo->bullet_throwforce);
  EXPECT_FLOAT_EQ(test->BulletDestroyTime, special ? 0.05f : ammo->Bullet_fadetime);
  // Fire interval and attack come from the weapon row even for the special model, which replaces
  // only speed and lifetime.
  EXPECT_FLOAT_EQ(test->BulletInstance, ammo->Bullet_generation);
  EXPECT_FLOAT_EQ(test->BulletAttack, static_cast<float>(ammo->ATK));
  // The speed depends on stage_type, a different column from the type that picks the menu's
  // button. A stage_type of 4 overrides the character's own speed.
  EXPECT_FLOAT_EQ(test->PLayerMoveSpeed, stage->stage_type == 4 ? 30.0f : character->move_speed);
  EXPECT_FLOAT_EQ(gm->skill, static_cast<float>(character->chargerate));
  // An ordinary reach is speed times lifetime. For the special model that product would be 500 *
  // 0.05 = 25, but its reach is fixed at 110, so cantAttackDistance becomes 110 - 24 = 86.
  EXPECT_FLOAT_EQ(gm->cantAttackDistance, (special ? 110.0f : test->BulletSpeed * test->BulletDestroyTime) - 24);
  EXPECT_FLOAT_EQ(gm->GetShootLen(), special ? 110.0f : test->BulletSpeed * test->BulletDestroyTime);

  // The boss bar: the weapon's hit points, its three images, the portrait.
  game::HpManager* hp = game::HpManager::_instance;
  ASSERT_TRUE(hp);
  // Total and current hit points both start at the weapon row's character_hp, so the bar begins
  // full.
  EXPECT_FLOAT_EQ(hp->totalHP, static_cast<float>(ammo->character_hp));
  EXPECT_FLOAT_EQ(hp->BloodsStage, static_cast<float>(ammo->character_hp));
  ASSERT_TRUE(hp->hpBg && hp->hpCurrent && hp->hpGradient);
  EXPECT_EQ(hp->hpBg->gameObject(), hp->PLayerHpImage.get());
  EXPECT_EQ(hp->hpCurrent->gameObject()->name, "Current");
  EXPECT_EQ(hp->hpGradient->gameObject()->name, "Gradient");
  // Character ids count from 1 and the sprites from 0: character 8 uses sprite 7.
  EXPECT_EQ(hp->Head->sprite, game::UIRewads::Instance->CharSelectSprites[c.secondId - 1]);

  // The selected model is the one shown, at its run place.
  EXPECT_TRUE(gm->playerskillMan->activeSelf());
  EXPECT_EQ(gm->playerskillMan->transform()->localPosition(), engine::Vector3(0, 0, -1.5f));
  EXPECT_EQ(run.data().GameState, game::GameStatus::GAMING);
  EXPECT_FALSE(run.Active("Canvas/UIMenu/MenuUI"));
  EXPECT_TRUE(run.Active("Canvas/UIManager/CommonUIManager"));
  EXPECT_TRUE(run.board()->isInputStartGame);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShotValues,
                         ::testing::Values(ShotCase{1, 101, 1},    // the free character, the first weapon
                                           ShotCase{4, 105, 3},    // another character and weapon
                                           ShotCase{8, 102, 4},    // body_mod_21: its own shots
                                           ShotCase{4, 103, 6},    // a reward level (stage_type 4): speed 30
                                           ShotCase{8, 101, 10}),  // a boss level with the special model
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite, so the three numbers are joined with words.
                           const ShotCase& c = info.param;
                           return "Character" + std::to_string(c.secondId) + "Weapon" + std::to_string(c.ammoSecondId) +
                                  "Level" + std::to_string(c.level);
                         });

TEST(ShotValues, TheSpecialModelShootsFarOnEveryFrameOfABossFight) {
  // Character 4 is the control: the same steps must leave its shots alone.
  for (int secondId : {8, 4}) {
    Launch run(Selection(secondId));
    ASSERT_TRUE(run.ok);
    ASSERT_TRUE(run.TapStart());
    run.Frames(1);
    game::Test* test = game::Test::_instance;
    // Taken after the start has set the shot values, as the baseline for the frames before the
    // boss and for the ordinary character.
    const float speed = test->BulletSpeed, life = test->BulletDestroyTime;
    run.Frames(3);
    EXPECT_FLOAT_EQ(test->BulletSpeed, speed) << "no boss yet";
    engine::GameObject* rig = engine::CreateGameObject("rig");
    // A bare object with the flag set is enough to stand for a boss fight; no boss level has to be
    // played up to its boss.
    rig->AddComponent<game::CarMove>()->isBossBired = true;
    run.Frames(2);
    if (secondId == 8) {
      EXPECT_FLOAT_EQ(test->BulletSpeed, 110);
      EXPECT_FLOAT_EQ(test->BulletDestroyTime, 1);
      test->BulletSpeed = 7;  // a phase of the fight overwrites it...
      run.Frames(1);
      EXPECT_FLOAT_EQ(test->BulletSpeed, 110) << "...and the next frame sets it again";
    } else {
      // For an ordinary character the flag changes neither speed nor lifetime.
      EXPECT_FLOAT_EQ(test->BulletSpeed, speed);
      EXPECT_FLOAT_EQ(test->BulletDestroyTime, life);
    }
  }
}

// Character secondId 2 carries an active skill (BulletLargen).
struct GateCase {
  int level;
  bool skill;
  bool cleanScreen;
};

class LevelGates : public ::testing::TestWithParam<GateCase> {};

// The two gates are independent: level 2 opens the skill but not yet the clean-screen button, and
// level 3 opens both. Level 8 shows that they stay open.
TEST_P(LevelGates, SkillFromLevelTwoAndCleanScreenFromLevelThree) {
  const GateCase c = GetParam();
  Launch run(Selection(2) + Stored{{"LevelNum_Key", c.level}});
  ASSERT_TRUE(run.ok);
  game::GameManager* gm = run.gm();
  ASSERT_TRUE(gm->playerskill);
  const game::CharacterList* character = game::GameManager::SelectedCharacter();
  // Guards the premise: without an active skill in the character's row, the closed gate at level 1
  // could not be told from a character that has no skill.
  ASSERT_EQ(character->skillId, static_cast<int>(game::SkillType::BulletLargen));
  ASSERT_TRUE(run.TapStart());
  run.Frames(1);

  game::PlayerSkill* skill = gm->playerskill.get();
  engine::GameObject* highlight = run.board()->SkillChargeBGBlick->gameObject();
  if (c.skill) {
    EXPECT_EQ(skill->CurrentSkill, game::SkillType::BulletLargen);
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_FLOAT_EQ(skill->AddEnergyNum, 1);
    // The bar's full amount is the character's chargerate, and the energy starts at 1.
    EXPECT_FLOAT_EQ(skill->SumEnergyNum, static_cast<float>(character->chargerate));
  } else {
    EXPECT_EQ(skill->CurrentSkill, game::SkillType::None);
    EXPECT_FALSE(highlight->activeSelf());
    // The 50 is what the component holds before any skill is assigned, so it shows that the closed
    // gate skips the bar's setup altogether.
    EXPECT_FLOAT_EQ(skill->SumEnergyNum, 50) << "the bar is left as it was";
  }
  EXPECT_EQ(gm->CleanScreenButtonNormal->activeSelf(), c.cleanScreen);
  // A normal run leaves the endless mode's button off at every level tested.
  EXPECT_FALSE(gm->CleanScreenButtonEndless->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGates,
                         ::testing::Values(GateCase{1, false, false}, GateCase{2, true, false},
                                           GateCase{3, true, true}, GateCase{8, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(SkillAssignment, PassiveSkillsNeedNoBarAndUnknownSkillsKeepTheLastOne) {
  // Character 11 has skillId 10 (EnergyUp): assigned, no bar, the highlight untouched.
  {
    // Level 3 is past the skill gate, so the missing bar is due to the skill's kind and not to the
    // level.
    Launch run(Selection(11) + Stored{{"LevelNum_Key", 3}});
    ASSERT_TRUE(run.ok);
    ASSERT_TRUE(run.TapStart());
    run.Frames(1);
    game::PlayerSkill* skill = run.gm()->playerskill.get();
    EXPECT_EQ(skill->CurrentSkill, game::SkillType::EnergyUp);
    EXPECT_FLOAT_EQ(skill->AddEnergyNum, 1) << "the initial energy: a passive skill sets no bar";
    EXPECT_FALSE(run.board()->SkillChargeBGBlick->gameObject()->activeSelf());
  }
  // A skillId outside 0..12 leaves the skill the model already holds.
  for (int bad : {13, -1}) {
    Launch run(Selection(2) + Stored{{"LevelNum_Key", 3}});
    ASSERT_TRUE(run.ok);
    // Changes the loaded row in place, after the launch has read the tables and before the start
    // reads the skill from it.
    run.data().CharacterLists[run.data().SelectedCharacter].skillId = bad;
    run.Frames(1);
    // A marker that differs from the character's own BulletLargen, so any assignment during the
    // start would show.
    run.gm()->playerskill->CurrentSkill = game::SkillType::ScatBullet;
    ASSERT_TRUE(run.TapStart());
    run.Frames(1);
    EXPECT_EQ(run.gm()->playerskill->CurrentSkill, game::SkillType::ScatBullet);
    // The bad id is reported once, not in every frame.
    EXPECT_EQ(Launch::LogLines("names no skill"), 1);
  }
}

TEST(SkillAssignment, EndlessEnergyFillsTheBarAtTheStartOfNormalRunsOnly) {
  // Mode 0 is the normal run; mode 2 is the counterexample, where the energy stays at its initial
  // 1.
  for (int mode : {0, 2}) {
    Launch run(Selection(2) + Stored{{"LevelNum_Key", 3}});
    ASSERT_TRUE(run.ok);
    engine::CreateGameObject("Admin")->AddComponent<game::SuperMode>()->Infinite = 1;
    run.data().CurrentMode = mode;
    // Lets the new component and the changed mode take effect before the start; the controller
    // picks up a mode during a frame, not at the assignment.
    run.Frames(2);
    // Calls GameStart directly, so the case does not depend on which start button the menu shows
    // for the mode.
    run.gm()->GameStart();
    run.Frames(1);
    EXPECT_FLOAT_EQ(run.gm()->playerskill->AddEnergyNum, mode == 0 ? 400.0f : 1.0f) << "mode " << mode;
  }
}

TEST(RunStartClamps, ALevelPastTheStageListReadsItsLastRow) {
  Launch run(Selection(1) + Stored{{"LevelNum_Key", 100000}});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(run.TapStart());
  run.Frames(1);
  const game::StageModle* last = &game::InitData::stageData->StageList.back();
  // Compares addresses: the clamp must return the table's own last row, not a row with equal
  // values.
  EXPECT_EQ(game::GameManager::CurrentStageRow(), last);
  EXPECT_GT(Launch::LogLines("level 100000 is outside 1.."), 0);
  // The clamped row also drives the speed, by the same stage_type rule as a level inside the list.
  EXPECT_FLOAT_EQ(game::Test::_instance->PLayerMoveSpeed,
                  last->stage_type == 4 ? 30.0f : game::GameManager::SelectedCharacter()->move_speed);
}

TEST(RunStartClamps, AStoredModeOutsideTheThreeLeavesTheModeAndIsLoggedOnce) {
  Launch run;
  ASSERT_TRUE(run.ok);
  // Starts from the super mode, so that keeping the mode can be told from falling back to the
  // normal one.
  run.data().CurrentMode = 2;
  run.Frames(1);
  ASSERT_EQ(run.gm()->LevelType(), game::LevelType::SuperLevel);
  run.data().CurrentMode = 7;
  // Thirty frames with the same bad value must give a single log line, although the mode is looked
  // at again while frames run.
  run.Frames(30);
  EXPECT_EQ(run.gm()->LevelType(), game::LevelType::SuperLevel);
  EXPECT_EQ(Launch::LogLines("stored mode 7 is not 0, 1 or 2"), 1);
  // A valid value is taken up again at once, so the bad one leaves nothing blocked.
  run.data().CurrentMode = 0;
  run.Frames(1);
  EXPECT_EQ(run.gm()->LevelType(), game::LevelType::CommonLv);
}

TEST(RunStartClamps, ACharacterWithoutAModelKeepsTheLastGoodSkillComponent) {
  Launch run(Selection(4));
  ASSERT_TRUE(run.ok);
  game::GameManager* gm = run.gm();
  // Kept for an identity check: after the bad id the controller must still hold this same object,
  // not another model or null.
  engine::GameObject* model = gm->playerskillMan.get();
  ASSERT_TRUE(model);
  ASSERT_EQ(model->name, "body_mod_08");
  game::PlayerSkill* skill = gm->playerskill.get();
  // Past the model holder (an id below 49 without a row has an empty place).
  run.data().CharacterLists[run.data().SelectedCharacter].secondId = 60;
  // Long enough for repeated lookups of the missing model, which must be logged once only.
  run.Frames(20);
  EXPECT_EQ(gm->playerskillMan.get(), model);
  EXPECT_EQ(gm->playerskill.get(), skill);
  EXPECT_EQ(Launch::LogLines("no character model for secondId 60"), 1);
  // The start itself must also get by with the kept component, since it assigns the skill to it.
  ASSERT_TRUE(run.TapStart());
  run.Frames(1);
  EXPECT_EQ(gm->playerskill.get(), skill);
}

}  // namespace
