// Boss levels played from the menu: the real game from scene 0 on a store
// whose next level is a boss row, the menu's start pressed through the hit
// test, the run through the level to the arena's boss trigger, the warning
// banner bringing the boss, the fight with the player's own shots (or a death
// in it and the revive), and the win with its stored values and events.
// The road's obstacles are passed with the administrator's invincibility
// switch, which the fight turns off again.
#include <gtest/gtest.h>

#include <string>

#include "engine/objects.h"
#include "engine/prefs.h"
#include "game/bosses/BossMonkey.h"
#include "game/bosses/BossPig.h"
#include "game/bosses/BossTank.h"
#include "game/bosses/HpManager.h"
#include "game/player/CarMove.h"
#include "game/run/SuperMode.h"
#include "tests/bosses/boss_fixture.h"
#include "tests/runctl/runctl_fixture.h"

namespace {

using game::CarState;
using runctl_test::Launch;

constexpr int kBossLevel = 10;  // a stage row of type 4

struct BossLevelRun : Launch {
  explicit BossLevelRun(int boss)
      : Launch({{"LevelNum_Key", kBossLevel}, {"currentLevel", kBossLevel}, {"BossTypeNum", boss}}) {}

  game::CarMove* player() const { return game::CarMove::_instance; }
  game::HpManager* hp() const { return game::HpManager::_instance; }

  // Starts the level from the menu and runs to the boss's arrival (the
  // banner shows at the arena's trigger and brings the boss 1.5 s later).
  bool ToTheBoss(bool& bannerSeen) {
    admin_ = engine::CreateGameObject("AdministratorPanel")->AddComponent<game::SuperMode>();
    admin_->Invinicible = 1;
    if (!TapStart("BossLevel")) return false;
    bannerSeen = false;
    const bool came = game->RunUntil([&] {
      if (Active("Canvas/UIManager/BossComeWarming")) bannerSeen = true;
      return player() && player()->isBossBired;
    }, 120);
    admin_->Invinicible = -1;  // the fight is fought for real
    if (came) player()->state = game::CarMove::NormalState();
    return came;
  }
  bool Won() const { return player()->state == CarState::Win && board()->isSuccess; }

 private:
  game::SuperMode* admin_ = nullptr;
};

TEST(BossLevelRun, TheMenusStartLeadsThroughTheArenaAndTheBannerToEachGroundBossAndItsDefeat) {
  for (const int boss : {0, 1, 6}) {
    SCOPED_TRACE(boss);
    BossLevelRun r(boss);
    ASSERT_TRUE(r.ok);
    bool banner = false;
    ASSERT_TRUE(r.ToTheBoss(banner));
    EXPECT_TRUE(banner) << "the warning banner brought the boss";
    r.Seconds(1);
    EXPECT_FALSE(r.Active("Canvas/UIManager/BossComeWarming")) << "and hid itself";
    EXPECT_FALSE(engine::Find("End(Clone)")) << "the level's goal goes";
    engine::GameObject* root = r.gm()->BossTarget.get();
    ASSERT_TRUE(root);
    // Bullets bring the boss down (the player's own, and more against its
    // box every tenth of a second); its end hands the win over.
    r.player()->state = CarState::Invincible;  // out of harm's way: this case is the win
    engine::GameObject* body = boss == 0 ? root->transform()->GetChild(0)->GetChild(0)->gameObject()
                                         : root->transform()->GetChild(0)->gameObject();
    std::vector<engine::Ref<engine::GameObject>> shots;
    int frame = 0;
    ASSERT_TRUE(r.game->RunUntil([&] {
      if (++frame % 6 == 0) {
        boss_test::TakeAway(shots);
        if (body->activeInHierarchy()) shots = boss_test::BulletsAgainst(body);
      }
      return r.Won();
    }, 120));
    boss_test::TakeAway(shots);
    // The boss-win panel: its title 0.2 s later, the animated diamond's count-up.
    const int diamonds = 2 + r.player()->BossDiamondNum;
    r.Seconds(1.5f);
    EXPECT_TRUE(r.player()->BossTitleImage->activeInHierarchy());
    EXPECT_EQ(r.player()->HeChengBossDiamondNum, diamonds);
    EXPECT_FALSE(r.player()->BossDiamond->activeSelf()) << "the count-up hid the diamond image";
    EXPECT_EQ(r.game->PrefInt("BossTypeNum"), boss == 0 ? 3 : boss);
    EXPECT_EQ(r.game->PrefInt("LevelNum_Key"), kBossLevel + 1);
    EXPECT_EQ(r.game->PrefInt("currentLevel"), kBossLevel + 1);
    EXPECT_EQ(r.game->PrefInt("ContinuousPassLV"), 1);
    const char* counter = boss == 0 ? "TanksBossdefeatCount" : boss == 1 ? "PigBossdefeatCount" : "MonkeyBossdefeatCount";
    EXPECT_EQ(r.game->PrefInt(counter), 1);
    EXPECT_EQ(r.Events("gt_end_play").size(), 1u);
    EXPECT_EQ(r.Events("levelSuccess").size(), 2u);
  }
}

TEST(BossLevelRun, ADeathInTheFightCountsOnceAndTheReviveGoesBackToTheFight) {
  BossLevelRun r(0);
  ASSERT_TRUE(r.ok);
  bool banner = false;
  ASSERT_TRUE(r.ToTheBoss(banner));
  // The tank's shells and its road pieces find the player; with little health one hit kills.
  r.hp()->totalHP = 1;
  ASSERT_TRUE(r.game->RunUntil([&] { return r.board()->isGameOver; }, 60));
  EXPECT_EQ(r.game->PrefInt("StatisticsBossLvDie"), 1);
  // The revive offer: the revive button (the first level-10 revive costs a heart or a video).
  ASSERT_TRUE(r.game->RunUntil([&] { return r.Active("Canvas/UIManager/gameover/BtnResurgence"); }, 5));
  testsupport::Finger finger(*r.game);
  ASSERT_TRUE(finger.Tap("Canvas/UIManager/gameover/BtnResurgence"));
  ASSERT_TRUE(r.game->RunUntil([&] { return !r.board()->isGameOver; }, 10));
  EXPECT_TRUE(r.player()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(r.player()->isBossBired) << "still the same fight";
  EXPECT_FLOAT_EQ(r.hp()->totalHP, r.hp()->BloodsStage) << "the revive refills the fight's health";
  EXPECT_TRUE(r.hp()->PLayerHpImage->activeSelf());
  EXPECT_EQ(r.game->PrefInt("StatisticsBossLvDie"), 1);
  EXPECT_FALSE(r.Won());
}

}  // namespace
