// Death and the revive offer on the real game scene: the offer's variants by
// level and hearts, the revive count (and counts of no meaning), the dark
// mode's last revive, the reset death and finish share, the timed effects
// forgotten at death and revive, and the stage row after the last level.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs.h"
#include "game/player/CommonEndManager.h"
#include "game/run/InitData.h"
#include "game/ui/UILanguage.h"
#include "tests/player/player_fixture.h"

namespace {

using game::CarState;
using player_test::PlayerRun;

// Kills by contact, so it needs the player's box to be enabled; a sprinting player has to be
// killed in another way. It checks nothing itself, and callers assert Dead() afterwards.
void Kill(PlayerRun& r) {
  r.Volume("Die", "Untagged", true, 1);
  r.Frames(5);
}

// A missing or destroyed object counts as not shown, so an expected false also passes when the
// object is not there.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// Level 1 offers the free revive whatever the hearts; from the level 2 rows, one heart gives the
// heart offer and none gives the video. Each row then presses the button and, where that revives,
// follows the new life to its own death.
TEST(Death, TheReviveOfferByLevelAndHearts) {
  const struct {
    int level, hearts;
    bool free, heart, video;
  } cases[] = {{1, 0, true, false, false}, {1, 3, true, false, false}, {2, 1, false, true, false},
               {2, 0, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.hearts);
    PlayerRun r([&] { engine::Prefs::SetInt("TrialCount", c.hearts); });
    ASSERT_TRUE(r.ok);
    r.Start(c.level);
    r.Frames(2);
    Kill(r);
    ASSERT_TRUE(r.Dead());
    game::UIManager* b = r.board();
    EXPECT_FALSE(b->CanPLay);
    EXPECT_TRUE(r.player()->isNoFHgameover);
    // A second listener would run the revive twice on one press.
    EXPECT_EQ(b->BtnResurgence->onClick.listenerCount(), 1u);
    EXPECT_EQ(Shown(game::UILanguage::_instance->MFrevive), c.free);
    EXPECT_EQ(Shown(b->LittleHeart), c.heart);
    EXPECT_EQ(Shown(b->LookTvUI), c.video);
    EXPECT_TRUE(Shown(b->NoMalLVLOST));
    EXPECT_FALSE(Shown(b->gameover)) << "the panel comes 1 s later";
    r.Seconds(1.05f);
    ASSERT_TRUE(Shown(b->gameover));
    // The button: a heart (or the free revive) shows the rig half a second
    // later; the video needs the SDK, which is not up here.
    ASSERT_TRUE(r.finger->Tap("Canvas/UIManager/gameover/BtnResurgence"));
    r.Seconds(0.55f);
    EXPECT_EQ(r.rig()->gameObject()->activeSelf(), !c.video);
    // A heart is spent where there is one, also by level 1's free revive.
    if (!c.video) EXPECT_EQ(r.game->PrefInt("TrialCount"), c.hearts > 0 ? c.hearts - 1 : 0);
    // In the video row the press revives nobody, so there is no second life to follow.
    if (c.video) continue;
    EXPECT_EQ(r.player()->state, CarState::Invincible);
    // With the 0.55 s above this makes 6.05 s since the press, just past the end of the
    // protection.
    r.Seconds(5.5f);
    EXPECT_EQ(r.player()->state, CarState::Run) << "the revive's invincibility ends 6 s after the press";
    Kill(r);
    EXPECT_TRUE(r.Dead()) << "and the next life can end too";
    // One copy from each of the two deaths.
    EXPECT_EQ(r.Copies("ResidueBoom"), 2);
  }
}

// In mode 0 the count decides: 0 gives the offer and 1 the end, while 2 is read as 1 and -3 as 0,
// each with a warning. In mode 1 the revives already used decide: after 2 there is one more offer,
// after 3 there is none.
TEST(Death, TheReviveCountGivesTheOfferOrTheEndAndCountsOfNoMeaningTakeTheNearer) {
  const struct {
    int count, mode, revivesUsed;
    bool offer;
    const char* warning;
  } cases[] = {{0, 0, 0, true, nullptr},  {1, 0, 0, false, nullptr},   {2, 0, 0, false, "taken as 1"},
               {-3, 0, 0, true, "taken as 0"}, {0, 1, 3, false, nullptr}, {0, 1, 2, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.mode * 10 + c.revivesUsed);
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    r.Start();
    r.Frames(2);
    // This reference stays with the first board. A scene reload destroys that board and the
    // reference turns null, which is how the reload is noticed below, while r.board() may by then
    // return a new one.
    const engine::Ref<game::UIManager> before(r.board());
    r.board()->ResurgenceCount = c.count;
    r.board()->NoNomrlModleFHnums = c.revivesUsed;
    game::DataCtrl::Instance().CurrentMode = c.mode;
    Kill(r);
    ASSERT_TRUE(r.Dead());
    if (c.offer) EXPECT_EQ(r.board()->BtnResurgence->onClick.listenerCount(), 1u) << "the offer's one listener";
    if (c.warning) EXPECT_TRUE(engine::log::CapturedContains(c.warning));
    // Checked before the wait, because the reload would replace the canvas.
    if (!c.offer) EXPECT_FLOAT_EQ(r.board()->CanvasPLaneDistance->planeDistance, 0.5f);
    r.Seconds(1.1f);
    EXPECT_EQ(Shown(r.board()->gameover), c.offer);
    // The final result: a normal run reloads the game scene, a dark one shows its result.
    EXPECT_EQ(!before, !c.offer && c.mode == 0);
    if (!c.offer && c.mode == 1) EXPECT_TRUE(Shown(r.board()->EndLessGameOverUI));
  }
}

TEST(Death, ABossStageDeathShowsTheLoseText) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  int boss = 0;
  const auto& rows = game::InitData::stageData->StageList;
  // Levels count from 1 and rows from 0, hence the + 1. The loop stops at the first boss row, and
  // a boss still at 0 means there was none.
  for (size_t i = 0; i < rows.size() && !boss; ++i)
    if (rows[i].stage_type == 4) boss = static_cast<int>(i) + 1;
  ASSERT_GT(boss, 0);
  auto* end = engine::CreateGameObject("CommonEndManager")->AddComponent<game::CommonEndManager>();
  end->ValueLoseText = engine::CreateGameObject("ValueLoseText");
  // Hidden beforehand, so that finding it active proves the death showed it.
  end->ValueLoseText->SetActive(false);
  r.Start(boss);
  r.board()->distances = 321;
  r.Frames(2);
  Kill(r);
  EXPECT_TRUE(end->ValueLoseText->activeSelf());
  EXPECT_FLOAT_EQ(end->QianJinDistance, 321) << "the revive panel's distance: the track's length";
}

// Death and finish are two ways into one reset. The test first moves each value away from its
// normal setting, then takes one of the two ways and expects the same result from both.
TEST(Death, DeathAndTheFinishLeaveSingleNormalShotsTheRunsSpeedAndAnEmptyBar) {
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "finish" : "death");
    PlayerRun r;
    ASSERT_TRUE(r.ok);
    r.Start();
    r.Frames(2);
    game::CarMove* p = r.player();
    game::PlayerSkill* skill = r.run()->playerskill;
    ASSERT_TRUE(skill);
    p->BulletFirePosType = 5;
    p->BulletisBig = true;
    p->isBoomBullet = true;
    skill->AddEnergyNum = 30;
    skill->IsFull = true;
    skill->isRapidBulletEff = true;
    r.tuning()->BulletSpeed = 300;
    r.tuning()->PLayerMoveSpeed = 60;
    r.tuning()->BulletInstance = 0.05f;
    r.body()->GetChild(18)->gameObject()->SetActive(true);
    r.body()->SetLocalScale({2, 2, 2});
    if (finish) {
      r.Ahead("Prefabs/Run/Levels/End", 3);
      ASSERT_TRUE(r.game->RunUntil([&] { return p->state == CarState::Win; }, 2));
    } else {
      Kill(r);
    }
    EXPECT_EQ(p->BulletFirePosType, 1);
    EXPECT_FALSE(p->BulletisBig);
    EXPECT_FALSE(p->isBoomBullet);
    EXPECT_FLOAT_EQ(skill->AddEnergyNum, 0);
    EXPECT_FALSE(skill->IsFull);
    EXPECT_FALSE(skill->isRapidBulletEff);
    // The expected values are read from the run's own settings, so the test keeps working when the
    // level's numbers change.
    EXPECT_FLOAT_EQ(r.tuning()->BulletSpeed, r.run()->throwFoce);
    EXPECT_FLOAT_EQ(r.tuning()->PLayerMoveSpeed, r.run()->speed);
    EXPECT_FLOAT_EQ(r.tuning()->BulletInstance, r.run()->generation);
    EXPECT_FALSE(r.body()->GetChild(18)->gameObject()->activeSelf());
    EXPECT_EQ(r.body()->localScale(), p->LastLocalSocal);
  }
}

// A prop's routine that outlives the death could later end the revive's protection, or restore a
// speed that no longer applies. So two props overlap, the player dies in the middle of the sprint,
// and the state is checked at the death, at the revive and at the next sprint.
TEST(Death, TimedEffectsAreForgottenAtDeathAndAtTheRevive) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  game::CarMove* p = r.player();
  // The run's normal values, read before any prop changes them.
  const float shots = r.tuning()->BulletSpeed, speed = r.tuning()->PLayerMoveSpeed;
  r.Ahead("Prefabs/Run/Props/InvincibleProp", 1.5f);
  r.Frames(8);
  r.Ahead("Prefabs/Run/Props/SprintProp", 1.5f);
  r.Frames(8);
  ASSERT_TRUE(p->isSprintInvin_1);
  ASSERT_NE(p->SprintPropCor_1.id(), 0u);
  // Confirms that the sprint has switched the box off, without which its return after the revive
  // would prove nothing.
  ASSERT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled());
  r.Seconds(1);
  p->PLayerDied();  // a kill volume would not meet the sprinting player's box
  ASSERT_TRUE(r.Dead());
  for (const engine::RoutineHandle* h : {&p->SprintPropCor_1, &p->SprintPropCor_2, &p->InvinciblePropCor,
                                         &p->SprintTimeCor, &p->InvincTimeCor})
    EXPECT_EQ(h->id(), 0u) << "no stale handle";
  EXPECT_FALSE(p->isSprintInvin_1);
  EXPECT_FALSE(p->isSprintInvin_2);
  r.Seconds(1.1f);
  ASSERT_TRUE(r.finger->Tap("Canvas/UIManager/gameover/BtnResurgence"));
  r.Seconds(0.55f);
  ASSERT_TRUE(r.rig()->gameObject()->activeSelf());
  EXPECT_TRUE(p->GetComponent<engine::BoxCollider>()->enabled()) << "the sprint's box comes back with the revive";
  r.Seconds(5.5f);
  EXPECT_EQ(p->state, CarState::Run) << "no stopped prop holds the revive's invincibility";
  // The next sprint starts from the run's values.
  r.Ahead("Prefabs/Run/Props/SprintProp", 1.5f);
  r.Frames(8);
  // The shots gain as much speed as the player does. A sprint value left over from the first life
  // would make this sum, or the saved speed below, come out different.
  EXPECT_FLOAT_EQ(r.tuning()->BulletSpeed, shots + p->SprintCarMoveSpeed - speed);
  EXPECT_FLOAT_EQ(p->LastCarMoveSpeed, speed);
}

// Two triggers and a solid block meet the player almost together. The first contact has to shut
// out the others, or the death would leave extra copies and listeners behind.
TEST(Death, TwoKillsInOneStepAreOneDeath) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  r.Start();
  r.Frames(2);
  r.Volume("Die", "Untagged", true, 1);
  r.Volume("Hammer", "hammer", true, 1);
  r.Volume("Block", "Enemy", false, 1.5f);
  r.Frames(5);
  ASSERT_TRUE(r.Dead());
  EXPECT_EQ(r.Copies("ResidueBoom"), 1) << "one break-apart copy";
  EXPECT_EQ(r.board()->BtnResurgence->onClick.listenerCount(), 1u) << "one revive listener";
}

// Start is not needed, as the stage list is filled once the fixture is ready. The last level has
// no successor, so it gets its own row back and a logged warning.
TEST(Death, TheRowAfterTheLastLevelIsTheCurrentOne) {
  PlayerRun r;
  ASSERT_TRUE(r.ok);
  const int last = static_cast<int>(game::InitData::stageData->StageList.size());
  EXPECT_EQ(game::CarMove::NextStageRow(1), game::InitData::StageRow(2));
  // Checked before the call for the last level, because that call writes the very message looked
  // for here.
  EXPECT_FALSE(engine::log::CapturedContains("no stage row after"));
  EXPECT_EQ(game::CarMove::NextStageRow(last), game::InitData::StageRow(last));
  EXPECT_TRUE(engine::log::CapturedContains("no stage row after level " + std::to_string(last)));
}

}  // namespace
