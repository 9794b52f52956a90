// The scenery of a normal run on the real game scene: the landscape ring of
// a scene look and its moves ahead of the player, the camera's scenery, the
// coin level's board ring and the plane-boss board moves, the finale road.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/GameManager.h"
#include "game/run/InitData.h"
#include "tests/levels/level_fixture.h"

namespace {

using levels_test::Level;
using levels_test::PlainStages;

constexpr float kLength = 600;  // the shipped landscapes' length

// Look `index` for level 1.
void Look(int index) {
  auto stages = PlainStages(20);
  stages->StageList[0].combination_id = index + 1;
  game::InitData::stageData = stages;
}

// Two copies at half a length and one and a half; the rear one moves a
// length beyond the front one once the player is half a length past it,
// keeping its height, with x 0; the ring goes round.
TEST(Landscape, TwoCopiesLeapfrogAheadOfThePlayer) {
  Level w;
  ASSERT_TRUE(w.loaded);
  Look(2);
  game::UIManager* board = w.board();
  board->LevelNum = 1;
  board->ChangeScene();
  const game::SceneEnvironment& e = game::GameDefaultDataManager::Instance().SceneEnvData[2];
  EXPECT_EQ(board->ReadLevelNum, 2);
  ASSERT_EQ(board->landScapes.size(), 2u);
  EXPECT_EQ(board->LandScapeLength, kLength);
  auto z = [&](int i) { return board->landScapes[static_cast<size_t>(i)]->transform()->position().z; };
  EXPECT_EQ(z(0), kLength / 2);
  EXPECT_EQ(z(1), kLength * 1.5f);
  EXPECT_EQ(board->landScapes[0]->name, "Scenario_" + std::to_string(e.ID) + "(Clone)");
  EXPECT_EQ(board->landScapes[0]->transform()->position().y, e.hightNum);
  EXPECT_EQ(board->landScapes[0]->transform()->localScale(), e.SceneScale);
  EXPECT_EQ(board->NoUpLandScapes2, engine::Vector3(0, 0, kLength * 1.5f));
  EXPECT_EQ(board->firstLandScapeIndex, 0);
  EXPECT_EQ(board->lastLandScapeIndex, 1);
  board->landScapes[0]->transform()->SetPosition({7, e.hightNum, kLength / 2});

  w.PlayerAt(kLength);  // exactly half a length past the rear copy: not yet
  w.Frames(1);
  EXPECT_EQ(z(0), kLength / 2);
  w.PlayerAt(kLength + 1);
  w.Frames(1);
  EXPECT_EQ(z(0), kLength * 2.5f);
  EXPECT_EQ(board->landScapes[0]->transform()->position().x, 0);
  EXPECT_EQ(board->landScapes[0]->transform()->position().y, e.hightNum);
  EXPECT_EQ(board->firstLandScapeIndex, 1);
  EXPECT_EQ(board->lastLandScapeIndex, 0);
  w.PlayerAt(2 * kLength + 1);
  w.Frames(1);
  EXPECT_EQ(z(1), kLength * 3.5f);
  EXPECT_EQ(board->firstLandScapeIndex, 0);
  EXPECT_EQ(board->lastLandScapeIndex, 1);
}

// visionID above 0 hangs "lv0<id>_sf_body" under the camera; -1 and 0 none;
// a new look replaces the landscape and the camera scenery, never adds to them.
TEST(Landscape, TheCameraCarriesTheLooksSceneryOnce) {
  Level w;
  ASSERT_TRUE(w.loaded);
  game::UIManager* board = w.board();
  board->LevelNum = 1;
  for (int index : {0, 5, 2, 2, 4}) {
    SCOPED_TRACE(index);
    Look(index);
    board->ChangeScene();
    w.Frames(1);  // what the new look replaced is gone at the end of the frame
    const int vision = game::GameDefaultDataManager::Instance().SceneEnvData[static_cast<size_t>(index)].visionID;
    engine::Transform* camera = engine::Camera::main()->transform();
    int carried = 0;
    for (int i = 0; i < camera->childCount(); ++i)
      carried += camera->GetChild(i)->gameObject()->name.find("_sf_body(Clone)") != std::string::npos;
    EXPECT_EQ(carried, vision >= 1 ? 1 : 0);
    if (vision >= 1)
      EXPECT_EQ(Level::Named("lv0" + std::to_string(vision) + "_sf_body(Clone)").size(), 1u);
    int copies = 0;
    for (int id : {0, 1, 2, 4, 5, 7, 8, 9, 10}) copies += static_cast<int>(Level::Named("Scenario_" + std::to_string(id) + "(Clone)").size());
    EXPECT_EQ(copies, 2);
  }
  board->DesotryLandScape();
  w.Frames(1);
  EXPECT_TRUE(board->landScapes.empty());
  EXPECT_TRUE(Level::Named("lv05_sf_body(Clone)").empty());
}

// The coin level's ring: the rear board moves one board beyond the front one
// once the player is one and a half boards past it; after seven moves the
// rear index has gone round.
TEST(BoardRing, MovesTheRearBoardAheadAndWraps) {
  Level w({.level = 7});  // the first coin level of the root list
  ASSERT_TRUE(w.loaded);
  ASSERT_TRUE(w.Reload(7));
  game::UIManager* board = w.board();
  board->InitLib();
  ASSERT_EQ(board->boards.size(), 7u);
  const float l = board->boardLength;
  EXPECT_EQ(board->boardLengthOneDotTwo, 1.5f * l);
  for (int move = 0; move < 7; ++move) {
    SCOPED_TRACE(move);
    const int first = board->firstBoardIndex;
    const float front = board->boards[static_cast<size_t>(board->lastBoardIndex)]->transform()->position().z;
    const float rear = board->boards[static_cast<size_t>(first)]->transform()->position().z;
    w.PlayerAt(rear + 1.5f * l);
    w.Frames(1);
    EXPECT_EQ(board->firstBoardIndex, first);  // not past yet
    w.PlayerAt(rear + 1.5f * l + 0.5f);
    w.Frames(1);
    EXPECT_EQ(board->boards[static_cast<size_t>(first)]->transform()->position().z, front + l);
    EXPECT_EQ(board->lastBoardIndex, first);
    EXPECT_EQ(board->firstBoardIndex, first == 6 ? 0 : first + 1);
  }
}

// During the plane-boss fight the boards move by the player model's z, and
// the two boards of a move are shown; the finale road is laid on request.
TEST(BoardRing, ThePlaneBossFightShowsTheBoardsItMoves) {
  Level w({.level = 7, .bossType = 3});
  ASSERT_TRUE(w.loaded);
  ASSERT_TRUE(w.Reload(7));
  game::UIManager* board = w.board();
  board->InitLib();
  ASSERT_EQ(board->boards.size(), 7u);
  auto stages = PlainStages(20);  // no longer a coin row: only the boss moves the boards
  game::InitData::stageData = stages;
  engine::GameObject* rig = w.PlayerAt(0);
  game::CarMove* car = rig->AddComponent<game::CarMove>();
  car->isBossBired = true;
  game::DataCtrl::Instance().BossTypeNum = car->PLBPLaneNum;
  for (auto& b : board->boards) b->SetActive(false);
  engine::GameObject* model = engine::CreateGameObject("Model");
  game::GameManager::_instance->PLayerModle = model;
  model->transform()->SetPosition({0, 0, board->boardLength * 2.5f + 1});
  w.Frames(1);
  EXPECT_EQ(board->firstBoardIndex, 1);
  EXPECT_TRUE(board->boards[0]->activeSelf());
  EXPECT_TRUE(board->boards[6]->activeSelf());
  EXPECT_FALSE(board->boards[1]->activeSelf());

  engine::GameObject* road = game::CommonEndManager::_instance->BossdiejiaRoad.get();
  ASSERT_NE(road, nullptr);
  EXPECT_FALSE(road->activeSelf());
  board->CreatPlanebossRoad();
  EXPECT_TRUE(road->activeSelf());
}

}  // namespace
