// The boss phase from the player's side and the boss display: the opening
// (once, any stored number), the player's hit points by tag and boss with the
// 2 s hit window, a fatal hit, the win's counters and next boss per number,
// the diamonds, the last stage row.
#include <gtest/gtest.h>

#include <string>

#include "engine/objects.h"
#include "engine/ui_widgets.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/bosses/BossFight.h"
#include "game/core/services/Test.h"
#include "game/player/CommonEndManager.h"
#include "game/run/InitData.h"
#include "tests/bosses/boss_fixture.h"

namespace {

using boss_test::Fight;
using game::CarState;

// The results' coin and diamond labels (the results screen's; made here when
// the scene has none yet).
game::CommonEndManager* Results() {
  game::CommonEndManager* end = game::CommonEndManager::_instance;
  // Without a results manager the answer is null, which callers must assert before they use the
  // labels.
  if (!end) return nullptr;
  for (auto* label : {&end->Money, &end->ZuanShi})
    if (!*label) *label = engine::CreateGameObject("ResultLabel")->AddComponent<engine::Text>();
  return end;
}

// A harmful object with `tag` (not placed anywhere: the contact handlers pass it on).
engine::GameObject* Tagged(const std::string& tag) {
  engine::GameObject* go = engine::CreateGameObject("Harm");
  go->tag = tag;
  return go;
}

TEST(BossCome, TheGroundOpeningShowsTheBarsCutsTheRoadAndBringsTheBossOnce) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  // Shots are not held here, because Come would otherwise set isFireBullet itself and hide the
  // value the opening leaves.
  f.Come(/*holdShots=*/false);
  game::CarMove* p = f.player();
  EXPECT_TRUE(p->isBossBired);
  EXPECT_FALSE(p->isBossBridAnimator) << "the ground entrance ends at once";
  EXPECT_TRUE(p->isCanMove);
  EXPECT_EQ(p->state, CarState::Run);
  EXPECT_FLOAT_EQ(f.tuning()->PLayerMoveSpeed, 30);
  EXPECT_FALSE(f.board()->isFireBullet);
  EXPECT_TRUE(f.hp()->BossHpImage->activeSelf());
  EXPECT_TRUE(f.hp()->PLayerHpImage->activeSelf());
  EXPECT_TRUE(f.hp()->VStip->activeSelf());
  EXPECT_EQ(f.hp()->BossHead->sprite.name, "boss_icon_0");
  ASSERT_TRUE(f.tank());
  engine::Transform* road = engine::Find("AllRoad")->transform();
  // The first road piece is stretched to carry the whole fight, and the pieces after it are
  // switched off.
  EXPECT_FLOAT_EQ(road->GetChild(0)->localScale().z, 11111);
  for (int i = 1; i < road->childCount(); ++i) EXPECT_FALSE(road->GetChild(i)->gameObject()->activeSelf());
  // A second call, whoever makes it, only logs.
  engine::GameObject* first = f.BossRoot();
  p->BossCome();
  EXPECT_EQ(f.BossRoot(), first);
  EXPECT_EQ(boss_test::Launch::LogLines("the boss of this level has come already"), 1);
  std::vector<engine::GameObject*> tanks;
  // BossRoot shows only the stored boss. Counting by tag also finds a second tank that nothing
  // points to.
  engine::FindGameObjectsWithTag("BossTank", tanks);
  EXPECT_EQ(tanks.size(), 1u);
}

TEST(BossCome, AStoredNumberOutsideTheBossesBringsTheNearestAndLogs) {
  for (const auto& [stored, component] : {std::pair{-3, "BossTank"}, std::pair{42, "none"}}) {
    SCOPED_TRACE(stored);
    Fight f(stored);
    ASSERT_TRUE(f.ok);
    f.Come();
    // The number is clamped to the range 0 to 7: -3 becomes 0, the tank, and 42 becomes 7.
    EXPECT_EQ(f.player()->BossNumber(), stored < 0 ? 0 : 7);
    EXPECT_EQ(boss_test::Launch::LogLines("names no boss"), 1);
    EXPECT_FALSE(f.player()->isBossBridAnimator) << "the run goes on";
    if (stored < 0) EXPECT_TRUE(f.tank());
    else EXPECT_FLOAT_EQ(engine::Physics::gravity().y, 0) << "the YuJing boss's flying fight";
  }
}

TEST(BossReduceHp, DamageByTagAndBossOncePerHitWindow) {
  // Rows 0 of the shipped tables: the tank's, pig's and monkey's reduceNum are 10.
  const struct {
    // Each row gives the boss number, the tag of the harmful object and the health it should cost.
    // The same tag can differ by boss: "Wall" costs 10 against the tank and nothing against the
    // pig. A tag the game does not know costs 30.
    int boss;
    const char* tag;
    float damage;
  } cases[] = {
      {0, "BossTankBullet", 10}, {6, "BossMonkeyBullet", 10}, {1, "FuDai", 10}, {0, "Wall", 10},
      {0, "Enemy", 10},          {1, "Wall", 0},              {6, "SideBob", 0}, {6, "SomethingElse", 30},
      {1, "DropBarrier", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.boss) + " " + c.tag);
    Fight f(c.boss);
    ASSERT_TRUE(f.ok);
    f.Come();
    const float full = f.hp()->totalHP;
    ASSERT_GT(full, 0);
    f.player()->BossReduceHp(Tagged(c.tag));
    EXPECT_FLOAT_EQ(f.hp()->totalHP, full - c.damage);
    // The flag is true while the player can be hit. A contact that costs health sets it to false
    // and so starts the window; one that costs nothing leaves it true.
    EXPECT_EQ(f.hp()->isPLayerBeHit, c.damage == 0) << "no damage leaves the window open";
    // A second contact inside the window costs nothing.
    f.player()->BossReduceHp(Tagged(c.tag));
    EXPECT_FLOAT_EQ(f.hp()->totalHP, full - c.damage);
  }
}

TEST(HitWindow, EndsTwoSecondsOfFightLaterWithTheShieldShownMeanwhile) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  f.Come();
  game::HpManager* hp = f.hp();
  f.player()->BossReduceHp(Tagged("BossTankBullet"));
  ASSERT_FALSE(hp->isPLayerBeHit);
  f.Step(1);
  EXPECT_TRUE(hp->PLayerHuDun->activeSelf());
  // The window ends on the frame its time reaches 2.0 exactly.
  hp->BossHittimes = 2.0f - engine::Time::deltaTime();
  f.Step(1);
  EXPECT_TRUE(hp->isPLayerBeHit);
  // The time goes back to 0 with the window's end, so the next hit gets the full 2 s again.
  EXPECT_FLOAT_EQ(hp->BossHittimes, 0);
  EXPECT_FALSE(hp->PLayerHuDun->activeSelf());
  const float before = hp->totalHP;
  f.player()->BossReduceHp(Tagged("BossTankBullet"));
  EXPECT_FLOAT_EQ(hp->totalHP, before - 10) << "the first contact after the window costs again";
  // Outside a fight the window does not run.
  f.player()->isBossBired = false;
  // The contact just before closed the window again. Three seconds are longer than its 2 s, so a
  // flag that is still false shows that the time stands still outside a fight.
  f.StepSeconds(3);
  EXPECT_FALSE(hp->isPLayerBeHit);
}

TEST(HitWindow, TheBarFollowsHealthAndHidesWithoutItAndTheTextShowsNegatives) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  f.Come();
  game::HpManager* hp = f.hp();
  // Half the full health must bring the bar to 0.5. It moves there over several frames, hence the
  // 2 s before the check.
  hp->totalHP = hp->BloodsStage / 2;
  f.StepSeconds(2);
  EXPECT_NEAR(hp->hpCurrent->fillAmount(), 0.5f, 0.01f);
  // The gradient bar trails the health bar while health falls, so it may be longer but not
  // shorter, apart from rounding.
  EXPECT_GT(hp->hpGradient->fillAmount(), hp->hpCurrent->fillAmount() - 0.001f);
  hp->totalHP = -12.5f;
  f.Step(1);
  EXPECT_FALSE(hp->PLayerHpImage->activeSelf());
  EXPECT_EQ(hp->PLayerHp->text, "-12.5");
  // 1234567 fits a float exactly, so the text must show every digit, with no exponent and no
  // rounding.
  hp->ShowBossHpText(1234567.0f);
  EXPECT_EQ(hp->BossHP->text, "1234567");
  hp->BossDieUI();
  // The second call checks that closing the display twice does no harm.
  hp->BossDieUI();
  EXPECT_FALSE(hp->BossHpImage->activeSelf());
  EXPECT_FALSE(hp->VStip->activeSelf());
  EXPECT_EQ(f.player()->state, CarState::Invincible);
}

TEST(BossReduceHp, AFatalHitDiesOnceHoweverManyContactsThatFrame) {
  Fight f(0, 10, [] { engine::Prefs::SetInt("StatisticsBossLvDie", 2); });
  ASSERT_TRUE(f.ok);
  f.Come();
  // 5 is less than the 10 of one tank bullet, so the first of the four contacts is already fatal.
  f.hp()->totalHP = 5;
  for (int i = 0; i < 4; ++i) {
    f.player()->BossReduceHp(Tagged("BossTankBullet"));
    // With the window forced open, it cannot be what stops the later contacts; the death itself
    // has to count once.
    f.hp()->isPLayerBeHit = true;  // even with the window open again
  }
  EXPECT_TRUE(f.Dead());
  // The stored count starts at 2 and goes up by one, not by the four contacts.
  EXPECT_EQ(f.game->PrefInt("StatisticsBossLvDie"), 3);
  EXPECT_EQ(boss_test::Launch::LogLines("CarMove: a hole"), 0);
}

TEST(BossReduceHp, OutsideAFightAContactKills) {
  Fight f(0);
  ASSERT_TRUE(f.ok);
  // No boss has come, so there is no health to take from: the contact kills at once, and the count
  // of deaths in boss fights stays at 0.
  f.player()->BossReduceHp(Tagged("BossTankBullet"));
  EXPECT_TRUE(f.Dead());
  EXPECT_EQ(f.game->PrefInt("StatisticsBossLvDie"), 0);
}

// ---- the win -----------------------------------------------------------------------

struct WinCase {
  int boss;
  int counterBefore;
  // The stored key that counts wins over this boss; bosses 3 and 4 share one.
  const char* counterKey;
  int counterAfter;
  int nextBoss;  // -1: not written
};

TEST(BossDie, TheCounterAndTheNextBossByNumber) {
  // Bosses 0, 3 and 4 follow each other in a ring: 0 stores 3, 3 stores 4 and 4 stores 0. Bosses
  // 1, 2, 5 and 6 store their own number again. Boss 7 changes neither its counter nor the stored
  // number. A tank counter of 9 stays at 9 instead of growing.
  const WinCase cases[] = {
      {0, 0, "TanksBossdefeatCount", 1, 3},   {0, 9, "TanksBossdefeatCount", 9, 3},  // the last row repeats
      {1, 3, "PigBossdefeatCount", 4, 1},     {6, 0, "MonkeyBossdefeatCount", 1, 6},
      {3, 0, "PLaneBossdefeatCount", 1, 4},   {4, 1, "PLaneBossdefeatCount", 2, 0},
      {2, 0, "TuZiBossdefeatCount", 1, 2},    {5, 0, "TuZiSuperdefeatCount", 1, 5},
      {7, 0, "YuJingdefeatCount", 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.boss) + " " + c.counterKey + " " + std::to_string(c.counterBefore));
    Fight f(c.boss, 10, [&c] {
      engine::Prefs::SetInt(c.counterKey, c.counterBefore);
      // Values other than 0 are stored first, so that the resets after the win can be told from
      // keys that were never set.
      engine::Prefs::SetInt("StatisticsBossLvDie", 2);
      engine::Prefs::SetInt("IsBossLvPLayDie", 1);
      engine::Prefs::SetInt("ContinuousPassLV", 4);
    });
    ASSERT_TRUE(f.ok);
    f.Come();
    f.player()->BossDie();
    EXPECT_EQ(f.game->PrefInt(c.counterKey), c.counterAfter);
    // The default of -1 tells a missing key from a stored 0, which is a real boss number and also
    // the value of a reset counter.
    EXPECT_EQ(f.game->PrefInt("BossTypeNum", -1), c.nextBoss < 0 ? c.boss : c.nextBoss);
    EXPECT_EQ(f.game->PrefInt("StatisticsBossLvDie", -1), 0);
    EXPECT_EQ(f.game->PrefInt("IsBossLvPLayDie", -1), 0);
    EXPECT_EQ(f.game->PrefInt("ContinuousPassLV"), 5);
    // A flying fight sets gravity to 0, so the win has to bring back -60 whichever boss was
    // beaten.
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -60);
    EXPECT_EQ(f.player()->state, CarState::Win);
    EXPECT_TRUE(f.board()->isSuccess);
    // The run was on level 10; the board and both stored keys must move to 11 together.
    EXPECT_EQ(f.board()->LevelNum, 11);
    EXPECT_EQ(f.game->PrefInt("LevelNum_Key"), 11);
    EXPECT_EQ(f.game->PrefInt("currentLevel"), 11);
    // Once per fight, whoever calls it.
    f.player()->BossDie();
    EXPECT_EQ(f.board()->LevelNum, 11);
    EXPECT_EQ(boss_test::Launch::LogLines("this fight is won already"), 1);
  }
}

TEST(BossDie, TheGoldBoxSequenceMovesOnFromLevelFive) {
  // The two levels on either side of the limit: a win on 4 leaves the stored 1, a win on 5 makes
  // it 2.
  for (const int level : {4, 5}) {
    SCOPED_TRACE(level);
    Fight f(0, level, [] { engine::Prefs::SetInt("HypocrisyBoxNum", 1); });
    ASSERT_TRUE(f.ok);
    f.Come();
    f.player()->BossDie();
    EXPECT_EQ(f.game->PrefInt("HypocrisyBoxNum"), level == 4 ? 1 : 2);
  }
}

TEST(BossDie, DiamondsAndTheCountUpWithAndWithoutATicket) {
  for (const bool ticket : {false, true}) {
    SCOPED_TRACE(ticket);
    Fight f(0);
    ASSERT_TRUE(f.ok);
    f.Come();
    f.player()->BossDiamondNum = 3;
    f.run()->ZuanShiTicket = ticket ? 1 : 0;
    // The labels must exist before BossDie, which writes the amounts into them.
    game::CommonEndManager* end = Results();
    ASSERT_TRUE(end);
    f.player()->BossDie();
    // A ticket doubles the diamonds, from 5 to 10.
    EXPECT_EQ(end->ZuanShi->text, ticket ? "+10" : "+5");
    // The count-up (the diamond's clip asks for it) ends on the same amount, without "+".
    f.player()->HitShowBossWinUIAni();
    f.StepSeconds(1.5f);
    EXPECT_EQ(end->ZuanShi->text, ticket ? "10" : "5");
    // The diamond object may be missing altogether; if it is there, it has to be hidden once the
    // count-up is over.
    EXPECT_FALSE(f.player()->BossDiamond && f.player()->BossDiamond->activeSelf());
  }
}

TEST(BossDie, TheCoinTextComesFromThePickedUpCoins) {
  for (const float coins : {0.0f, 7.0f}) {
    SCOPED_TRACE(coins);
    Fight f(0);
    ASSERT_TRUE(f.ok);
    f.Come();
    f.board()->DropCubeNum = coins;
    // An unreadable label makes sure the result comes from DropCubeNum and not from parsing the
    // text on screen.
    if (f.board()->DropMoneyText) f.board()->DropMoneyText->text = "not a number";
    game::CommonEndManager* end = Results();
    ASSERT_TRUE(end);
    f.player()->BossDie();
    // Nothing picked up gives a plain "0". For 7 coins only the leading plus sign is checked, not
    // the amount.
    if (coins == 0) EXPECT_EQ(end->Money->text, "0");
    else EXPECT_EQ(end->Money->text.substr(0, 1), "+");
  }
}

TEST(BossDie, AWinOnTheLastStageRowKeepsTheCurrentLevelAndLogs) {
  int rows = 0;
  {
    // A first launch loads the stage list only to learn its length. The inner scope ends this
    // fight before the real one starts.
    Fight probe(0);
    ASSERT_TRUE(probe.ok);
    rows = static_cast<int>(game::InitData::stageData->StageList.size());
  }
  Fight f(0, rows, [rows] { engine::Prefs::SetInt("currentLevel", rows); });
  ASSERT_TRUE(f.ok);
  f.Come();
  f.player()->BossDie();
  // Levels count from 1, so level `rows` is the last row and there is no next one to store. The
  // board's own number still goes on to rows + 1.
  EXPECT_EQ(f.game->PrefInt("currentLevel"), rows);
  EXPECT_EQ(boss_test::Launch::LogLines("is the stage list's last"), 1);
  EXPECT_EQ(f.board()->LevelNum, rows + 1);
}

}  // namespace
