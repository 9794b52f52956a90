// The run controller's hooks for the rest of the run: the wingman draw and
// spawn, the prize wheel after a run, the interstitial check, the scenery
// left behind when a boss arrives, and the floating damage number.
#include <gtest/gtest.h>

#include <set>

#include "engine/camera.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/core/services/BulletManager.h"
#include "game/meta/Dial.h"
#include "game/weapons/WingMan.h"
#include "game/weapons/WingWanManager.h"
#include "tests/runctl/runctl_fixture.h"

namespace {

using runctl_test::Launch;

// The entries only have to exist as paths, because the length of AllMan is what tells the draw how
// many templates there are. Called right after _instance was cleared, it also supplies the roster
// that the next draw finds.
game::WingWanManager* Roster(int templates) {
  auto* roster = engine::CreateGameObject("WingWanManager")->AddComponent<game::WingWanManager>();
  for (int n = 1; n <= templates; ++n) roster->AllMan.push_back("Prefabs/AllPLayerPrefabs/AllMan/body_" + std::to_string(n));
  return roster;
}

TEST(Wingmen, TheDrawNeverTakesTheLastTemplate) {
  Launch run;
  ASSERT_TRUE(run.ok);
  game::GameManager* gm = run.gm();
  game::WingWanManager::_instance = nullptr;  // the scene's roster out of the way
  gm->RandomLeftAndRight();
  EXPECT_EQ(gm->randomWanManNum_Left, 0) << "no roster: nothing drawn";
  game::WingWanManager* roster = Roster(1);
  gm->RandomLeftAndRight();
  // A single template is the exception to leaving out the last one: with nothing else to choose,
  // both sides get number 1.
  EXPECT_EQ(gm->randomWanManNum_Left, 1);
  EXPECT_EQ(gm->randomWanManNum_Right, 1);
  // The same roster grows from one entry to four, so the draw has to read the list's present size
  // on each call.
  for (int n = 2; n <= 4; ++n) roster->AllMan.push_back("Prefabs/AllPLayerPrefabs/AllMan/body_" + std::to_string(n));
  std::set<int> drawn;
  // 200 rounds give 400 numbers, enough for a fair draw to show every possible one. Comparing the
  // whole set then proves two things: 1, 2 and 3 all turn up, and 4, the last template, does not.
  for (int i = 0; i < 200; ++i) {
    gm->RandomLeftAndRight();
    drawn.insert(gm->randomWanManNum_Left);
    drawn.insert(gm->randomWanManNum_Right);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST(Wingmen, ThePairFollowsTheModelAndTheSingleOneCirclesTheRig) {
  Launch run;
  ASSERT_TRUE(run.ok);
  Roster(4);
  game::GameManager* gm = run.gm();
  gm->CarMoveObj = engine::CreateGameObject("CarMove");
  // The numbers are set by hand in place of a draw, so the spawn does not depend on chance.
  gm->randomWanManNum_Left = 2;
  gm->randomWanManNum_Right = 3;

  gm->InstanceWanMan_Lieft();
  ASSERT_TRUE(gm->LJman_One && gm->LJman_Two);
  EXPECT_EQ(gm->RedSufaceManNum, 2);
  // No frame runs between the spawn and these checks, so the positions are the spawn points
  // themselves, 20 units behind each follow point in z, before any movement by the wingmen.
  const engine::Vector3 back{0, 0, -20};
  EXPECT_EQ(gm->LJman_One->transform()->position(), gm->FollowPosOne->transform()->position() + back);
  EXPECT_EQ(gm->LJman_Two->transform()->position(), gm->FollowPosTwo->transform()->position() + back);
  for (engine::GameObject* man : {gm->LJman_One.get(), gm->LJman_Two.get()}) {
    EXPECT_EQ(man->transform()->parent(), gm->PLayerModle->transform());
    EXPECT_EQ(man->name, "body_mod_05(Clone)");
    auto* wing = man->GetComponent<game::WingMan>();
    ASSERT_TRUE(wing);
    EXPECT_EQ(wing->MoveType, game::WingmanMoveType::FollowMove);
    EXPECT_TRUE(wing->isFollowPLayer);
  }
  EXPECT_EQ(gm->LJman_One->GetComponent<game::WingMan>()->LeftOrRight, 0);
  EXPECT_EQ(gm->LJman_Two->GetComponent<game::WingMan>()->LeftOrRight, 1);

  gm->InstanceWanMan_Right();
  EXPECT_EQ(gm->RedSufaceManNum, 3);
  // LJman_One is read again because the single wingman is expected in the same field that held the
  // first of the pair. The count of 3 shows that the spawns add up over both calls.
  auto* circling = gm->LJman_One->GetComponent<game::WingMan>();
  EXPECT_EQ(circling->MoveType, game::WingmanMoveType::RotateMove);
  EXPECT_EQ(gm->LJman_One->transform()->parent(), gm->CarMoveObj->transform());

  gm->randomWanManNum_Left = 9;  // no such template: nothing spawned
  engine::GameObject* before = gm->LJman_One.get();
  gm->InstanceWanMan_Lieft();
  EXPECT_EQ(gm->LJman_One.get(), before);
}

TEST(PrizeWheel, OpensAfterARunOnlyWithACoinOrDiamondTicket) {
  struct Case {
    int wheel, coins, diamonds;
    bool opens;
  };
  // Each case launches its own game, so neither tickets nor an opened wheel carry over. The second
  // case matters most: two wheel tickets alone leave the wheel shut.
  for (const Case& c : {Case{0, 0, 0, false}, Case{2, 0, 0, false}, Case{0, 1, 0, true}, Case{0, 0, 3, true}}) {
    Launch run;
    ASSERT_TRUE(run.ok);
    game::GameManager* gm = run.gm();
    engine::GameObject* wheel = engine::CreateGameObject("Dial");
    // The wheel starts hidden, so an active wheel at the end can only come from the call under
    // test.
    wheel->SetActive(false);
    auto* dial = wheel->AddComponent<game::Dial>();
    gm->DialObj = wheel;
    gm->ZhuanPanTicket = c.wheel;
    gm->JinBiTicket = c.coins;
    gm->ZuanShiTicket = c.diamonds;
    gm->ShowPrizeWheelRewardView();
    EXPECT_EQ(dial->isShowADButton, c.opens);  // the post-run opening offers its video
    EXPECT_EQ(wheel->activeSelf(), c.opens);
  }
}

TEST(Interstitial, TheCallerAlwaysGoesOnOnce) {
  Launch run;
  ASSERT_TRUE(run.ok);
  for (int level = 1; level <= 16; ++level) {
    run.board()->LevelNum = level;
    int calls = 0;
    run.gm()->CheckShowIntersititialAd([&calls] { ++calls; });
    // The frame gives a callback that comes late the chance to be counted, and would also expose a
    // second call.
    run.Frames(1);
    EXPECT_EQ(calls, 1) << "level " << level;
  }
  run.gm()->CheckShowIntersititialAd(nullptr);  // no callback: nothing to run
}

TEST(ResetVision, SceneryCarriedByTheCameraStaysWhereItIs) {
  Launch run;
  ASSERT_TRUE(run.ok);
  engine::Transform* camera = engine::Camera::main()->transform();
  std::vector<engine::GameObject*> kids;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* k = engine::CreateGameObject("Vision" + std::to_string(i));
    k->transform()->SetParent(camera, false);
    k->transform()->SetLocalPosition({static_cast<float>(i), 1, 5});
    kids.push_back(k);
  }
  const int own = camera->childCount() - 4;
  ASSERT_GE(own, 0);
  // The position is taken in world space before the call, since the local position means something
  // else once the parent changes.
  const engine::Vector3 far = kids[3]->transform()->position();
  run.gm()->ResetVision();
  // The expected count depends on the scene: a camera with no children of its own goes from 4 to
  // 2, one with 3 of its own from 7 to 3. Either way the last child added is among those moved
  // out, which is why kids[3] is the one checked.
  const int kept = std::max(2, own);
  EXPECT_EQ(camera->childCount(), kept);
  EXPECT_EQ(kids[3]->transform()->parent(), camera->parent());
  EXPECT_EQ(kids[3]->transform()->position(), far);
}

TEST(DamageNumber, RisesAndFadesUnderTheSpawnTextsParent) {
  Launch run;
  ASSERT_TRUE(run.ok);
  run.gm()->CostHPUpdateUI(12.5f);  // before the pre-warm the pool has no copy: nothing shown
  run.Seconds(2.2f);                // the pool's pre-warm parks one
  game::BulletManager* pool = game::BulletManager::_Instance;
  ASSERT_EQ(pool->m_dic.count("CubeHp"), 1u);
  run.gm()->CostHPUpdateUI(12.5f);
  engine::GameObject* number = nullptr;
  // Parked copies under this parent are inactive, so the active child is the number just shown.
  for (engine::Transform* t : run.gm()->SpownText->transform()->children())
    if (t->gameObject()->activeSelf()) number = t->gameObject();
  ASSERT_TRUE(number);
  EXPECT_EQ(number->GetComponent<engine::Text>()->text, "-12.5");
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(run.gm()->transform()->position());
  // The number sits at a fixed offset from the rig's screen point: a rig at (960, 540) puts it at
  // (770, 190).
  const engine::Vector2 at = number->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(at.x, screen.x - 190, 1e-3);
  EXPECT_NEAR(at.y, screen.y - 350, 1e-3);
  run.Seconds(0.6f);
  EXPECT_FALSE(number->activeSelf()) << "hidden again: back in the pool";
  // Hiding the copy leaves its position alone, so the full rise of 150 can still be read after it
  // has gone back.
  EXPECT_NEAR(number->GetComponent<engine::RectTransform>()->anchoredPosition().y, screen.y - 350 + 150, 1e-2);
}

}  // namespace
