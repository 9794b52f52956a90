// The drop zone under the road and the removers beside it, on the real game
// scene: blocks pushed off the road by a test body fall into the zone and are
// counted once, by the rules of each mode; what is not a block is not counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "game/modes/SuperUIMsg.h"
#include "tests/roadobjects/objects_fixture.h"

namespace {

using game::LevelType;
using objects_test::Objects;

constexpr float kRowZ = 50;

TEST(DropZone, APushedRowFallsIntoTheZoneIsCountedOnceScoredFromTheNextStageRowAndChargesTheSkill) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.Mode(LevelType::CommonLv);
  o.ui->LevelNum = 149;  // stage rows: 149 scores 24, 150 (the next) 25
  const int dailyBefore = o.data().DayShootFallObsNums;
  o.RoadUnder(0, 100);
  std::vector<engine::GameObject*> row;
  for (float x : {-4.5f, -3.0f, -1.5f, 0.0f, 1.5f, 3.0f, 4.5f}) row.push_back(o.Piece("Enemy", {x, 0.75f, kRowZ}));
  o.Frames(30);  // they stand on the road
  for (auto* b : row) EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(o.ui->DropEnemyCount, 0);

  o.Pusher({-7.5f, 0.8f, kRowZ}, {1, 1.2f, 2}, {12, 0, 0});
  ASSERT_TRUE(o.Until([&] { return o.ui->DropEnemyCount >= 7; }, 5)) << o.ui->DropEnemyCount;
  o.Seconds(2);  // nothing is counted twice
  for (auto* b : row) EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(o.ui->DropEnemyCount, 7);
  EXPECT_EQ(o.ui->UseSkillDropEnemyCount, 0);
  EXPECT_EQ(o.car->CurrentLvScore, 7 * 25);
  EXPECT_EQ(o.skill->AddEnergyNum, 7);
  EXPECT_EQ(o.data().DayShootFallObsNums, dailyBefore + 7);
}

struct FallCase {
  const char* name;
  LevelType mode;
  const char* piece;  // a block piece, or "" for a coin
  bool skillReleased;  // isshifangjineng and IsFull: a released skill runs
  bool over;           // the run is over (or won)
  bool won;
  // expected
  float dropped, skillDropped, score, energy;
  int superScore;
  int daily;
  bool stays;  // the object is still active
};

TEST(DropZone, WhatFallsInIsCountedByTheModesRules) {
  const FallCase cases[] = {
      {"normal block", LevelType::CommonLv, "Enemy", false, false, false, 1, 0, 10, 1, 0, 1, false},
      {"normal block with hit points, skill running", LevelType::CommonLv, "CubeBarrier", true, false, false, 0, 1, 20, 0,
       0, 1, false},
      {"dark block", LevelType::Endless, "Enemy", false, false, false, 0, 0, 0, 1, 0, 1, false},
      {"super block", LevelType::SuperLevel, "CubeBarrier", false, false, false, 0, 0, 0, 0, 5, 1, false},
      {"coin", LevelType::CommonLv, "", false, false, false, 0, 0, 0, 0, 0, 0, false},
      {"coin block", LevelType::CommonLv, "BlowFly", false, false, false, 0, 0, 0, 0, 0, 0, true},
      {"bag", LevelType::CommonLv, "FuDai", false, false, false, 0, 0, 0, 0, 0, 0, true},
      {"block after the run is over", LevelType::CommonLv, "Enemy", false, true, false, 0, 0, 0, 0, 0, 0, true},
      {"block after the level is won", LevelType::CommonLv, "Enemy", false, false, true, 0, 0, 0, 0, 0, 0, true},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Objects o;
    ASSERT_TRUE(o.ready);
    o.Mode(c.mode);
    o.ui->LevelNum = 1;  // the next row (2) scores 10 and 20
    o.ui->isGameOver = c.over;
    o.ui->isSuccess = c.won;
    o.skill->isshifangjineng = c.skillReleased;
    o.skill->IsFull = c.skillReleased;
    o.Frames(1);  // the run controller follows the mode (switching the super controller on)
    game::SuperUIMsg* super = game::SuperUIMsg::instance;
    if (!super) super = engine::CreateGameObject("SuperManager")->AddComponent<game::SuperUIMsg>();
    super->BarrierNum = 5;
    const int dailyBefore = o.data().DayShootFallObsNums;
    engine::GameObject* go = *c.piece ? o.Piece(c.piece, {0, -8, kRowZ})
                                      : o.Spawn("Prefabs/Run/MoneyLV1", {0, -8, kRowZ})->transform()->GetChild(0)->gameObject();
    ASSERT_NE(go, nullptr);
    o.Seconds(1.5f);
    EXPECT_LT(go->transform()->position().y, -9.5f) << "it fell into the zone";
    EXPECT_EQ(go->activeSelf(), c.stays);
    EXPECT_EQ(o.ui->DropEnemyCount, c.dropped);
    EXPECT_EQ(o.ui->UseSkillDropEnemyCount, c.skillDropped);
    EXPECT_EQ(o.car->CurrentLvScore, c.score);
    EXPECT_EQ(o.skill->AddEnergyNum, c.energy);
    EXPECT_EQ(super->Score, c.superScore);
    EXPECT_EQ(o.data().DayShootFallObsNums - dailyBefore, c.daily);
  }
}

TEST(DropZone, OnTheLastLevelBlocksScoreFromItsOwnRowWithOneLogLine) {
  Objects o;
  ASSERT_TRUE(o.ready);
  o.Mode(LevelType::CommonLv);
  o.ui->LevelNum = 150;  // the stage list's last row scores 25
  o.Piece("Enemy", {0, -8, kRowZ});
  o.Piece("Enemy", {3, -8, kRowZ});
  o.Seconds(1.5f);
  EXPECT_EQ(o.ui->DropEnemyCount, 2);
  EXPECT_EQ(o.car->CurrentLvScore, 2 * 25);
  int lines = 0;
  for (const auto& line : engine::log::CapturedLines())
    if (line.text.find("no stage row after level 150") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(DropZone, TheRemoversTakeBlocksOutWithoutCountingThem) {
  struct Case {
    LevelType mode;
    const char* piece;
    bool removed;
  } cases[] = {
      {LevelType::CommonLv, "Enemy", true},
      {LevelType::CommonLv, "CubeBarrier", true},
      {LevelType::Endless, "Enemy", false},
      {LevelType::Endless, "CubeBarrier", true},
      {LevelType::SuperLevel, "CubeBarrier", true},
      {LevelType::CommonLv, "FuDai", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " in mode " + std::to_string(static_cast<int>(c.mode)));
    Objects o;
    ASSERT_TRUE(o.ready);
    o.Mode(c.mode);
    engine::GameObject* go = o.Piece(c.piece, {-40, 20, kRowZ});  // thrown clear of the road, left
    o.Frames(5);
    EXPECT_EQ(go->activeSelf(), !c.removed);
    EXPECT_EQ(o.ui->DropEnemyCount, 0);
    EXPECT_EQ(o.skill->AddEnergyNum, 0);
  }
}

}  // namespace
