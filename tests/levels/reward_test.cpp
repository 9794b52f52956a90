// The boss and reward level builder on level files of the test's own: the
// whole road laid at the build (the first batch, then the rest at once), the
// block sets with their hit points, coins and bands, the gold box 25 beyond
// its segment, the goal, and what a file that cannot build the level gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run/HaveHpEnemy.h"
#include "game/run/InitData.h"
#include "game/run/LibContorl.h"
#include "game/run/RewardManager.h"
#include "tests/levels/level_fixture.h"

namespace {

using levels_test::JoinPieces;
using levels_test::Level;
using levels_test::PlainStages;
using Kind = game::UIManager::LevelKind;

constexpr int kLevel = 12;
constexpr int kFileId = 7;
constexpr float kSettled = 0.01f;
const std::string kHeader = "id,number,distance,hp,reward_gold,levelcolor,colorone,colortwo,colorthree,colorfour\n";

// A segment row: id, number, distance and placeholder cells.
std::string Segment(int id, int number, int gap) {
  return std::to_string(id) + "," + std::to_string(number) + "," + std::to_string(gap) + ",0,0,2,0-0,0-0,0-0,0-0\n";
}

std::string SegmentRows(int rows, int gap = 20) {
  std::string text = kHeader;
  for (int i = 0; i < rows; ++i) text += Segment(i + 1, 1 + i % 3 + (i % 3 == 2 ? 3 : 0), gap);
  return text;
}

// Level 12 playing "LevelJson7", a boss or reward file of the test's own (none when empty).
class BossLevel : public levels_test::OwnContent {
 public:
  BossLevel() : OwnContent(kLevel) {}
  game::UIManager* Play(const std::string& file, int type = 4) {
    if (file.empty()) assets.Remove("LevelJson7.csv");
    else assets.Write("LevelJson7.csv", file);
    auto stages = PlainStages(40, kFileId);
    stages->StageList[kLevel - 1].type = type;
    stages->StageList[kLevel - 1].stage_type = 4;
    return OwnContent::Play(stages);
  }
};

// 12 rows: 0 to 6 by the build, 7 to 11 by the one streaming call it makes,
// the goal 50 beyond the last; 5 rows: all by the build, the goal 70 beyond.
TEST(BossLevelBuild, LaysTheWholeRoadAtTheBuild) {
  BossLevel b;
  ASSERT_TRUE(b.w.loaded);
  for (auto [rows, ahead] : {std::pair{12, 50.0f}, std::pair{5, 70.0f}}) {
    SCOPED_TRACE(rows);
    game::UIManager* board = b.Play(SegmentRows(rows));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->BuiltLevelKind, Kind::Reward);
    const auto segs = Level::Segments();
    ASSERT_EQ(static_cast<int>(segs.size()), rows);
    EXPECT_EQ(board->StartNum, std::max(rows, 7));
    float z = 20 + 30;
    for (int i = 0; i < rows; ++i) {
      if (i > 0) z += board->CarriedLength(segs[static_cast<size_t>(i - 1)]) + 20;
      EXPECT_FLOAT_EQ(segs[static_cast<size_t>(i)]->transform()->position().z, z);
    }
    const auto goals = Level::Goals();
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_FLOAT_EQ(goals[0]->transform()->position().z, z + ahead + 0.5f * board->CarriedLength(segs.back()));
    EXPECT_TRUE(Level::Named("MoneyLV1(Clone)").empty() && Level::Named("MoneyLV2(Clone)").empty() &&
                Level::Named("MoneyLV3(Clone)").empty());
    EXPECT_TRUE(Level::Named("BossEnchantment(Clone)").empty());
    // The segments streamed later find nothing left.
    board->dynamicCreateLib();
    game::RewardManager::_instance->dynamicCreateLib();
    EXPECT_EQ(static_cast<int>(Level::Segments().size()), rows);
    EXPECT_EQ(Level::Goals().size(), 1u);
  }
}

// A block-set row: child k gets hit points and coins from part k of its
// cells, a 0 hides it, and every block with hit points gets the four bands;
// parts missing for the later blocks hide them too (logged). Row 0 with gap
// 40 sits at 40 + 30, with no streaming component and a road piece covering
// its length + 70.
TEST(BossLevelBuild, BlockSetsTakeTheirHitPointsCoinsAndBandsFromTheRow) {
  BossLevel b;
  ASSERT_TRUE(b.w.loaded);
  game::UIManager* board =
      b.Play(kHeader + "2,0,40,30-0-15,5-0-2,1,1-10,10-20,20-30,30-60\n" + Segment(2, 1, 20) + Segment(3, 2, 20));
  ASSERT_TRUE(board);
  const auto sets = Level::Named("ValueObj(Clone)");
  ASSERT_EQ(sets.size(), 1u);
  engine::GameObject* set = sets[0];
  EXPECT_EQ(set->transform()->parent(), nullptr);  // a block set stays at the top level
  EXPECT_EQ(set->GetComponent<game::LibContorl>(), nullptr);
  EXPECT_FLOAT_EQ(set->transform()->position().z, 70);
  engine::Transform* t = set->transform();
  ASSERT_EQ(t->childCount(), 7);
  auto block = [&](int k) { return t->GetChild(k)->gameObject(); };
  auto hp = [&](int k) { return block(k)->GetComponent<game::HaveHpEnemy>(); };
  EXPECT_TRUE(block(0)->activeSelf());
  EXPECT_EQ(hp(0)->HP, 30);
  EXPECT_EQ(hp(0)->reward_gold, 5);
  EXPECT_FALSE(block(1)->activeSelf());
  EXPECT_EQ(hp(2)->HP, 15);
  EXPECT_EQ(hp(2)->reward_gold, 2);
  for (int k : {0, 2}) {
    EXPECT_EQ(hp(k)->colorOneMin, 1);
    EXPECT_EQ(hp(k)->colorOneMax, 10);
    EXPECT_EQ(hp(k)->colorTwoMin, 10);
    EXPECT_EQ(hp(k)->colorTwoMax, 20);
    EXPECT_EQ(hp(k)->colorThreeMax, 30);
    EXPECT_EQ(hp(k)->colorFourMin, 30);
    EXPECT_EQ(hp(k)->colorFourMax, 60);
  }
  for (int k = 3; k < 7; ++k) EXPECT_FALSE(block(k)->activeSelf()) << k;
  EXPECT_EQ(Level::Logged("gives fewer values than its block set has blocks"), 1);
  const auto pieces = JoinPieces(board);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces[0]->transform()->position().z, 0);
  EXPECT_FLOAT_EQ(pieces[0]->transform()->localScale().z * board->Bumo_roadSize, board->getLibLength(set) + 70);
  // The next row follows the block set by its length (3) and its gap.
  const auto segs = Level::Segments();
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_FLOAT_EQ(segs[0]->transform()->position().z, 70 + board->getLibLength(set) + 20);
  // The hit-point blocks of the set count as placed blocks (two shown, as every child is counted).
  EXPECT_GE(board->CurrentLVEnemyCount, 7);
}

// With 10 rows on a boss row of type 4 the gold box goes to row 2 at x 0,
// 25 beyond the end of that segment; on a reward row (type 3) to row 1..7 at x 2.
TEST(BossLevelBuild, TheGoldBoxRow) {
  BossLevel b;
  ASSERT_TRUE(b.w.loaded);
  for (int type : {4, 3}) {
    SCOPED_TRACE(type);
    game::UIManager* board = b.Play(SegmentRows(10), type);
    ASSERT_TRUE(board);
    const auto segs = Level::Segments();
    ASSERT_EQ(segs.size(), 10u);
    if (type == 4) EXPECT_EQ(board->GoldNum, 2);
    else EXPECT_TRUE(board->GoldNum >= 1 && board->GoldNum <= 7) << board->GoldNum;
    const auto boxes = Level::Named("GoldBox(Clone)");
    ASSERT_EQ(boxes.size(), 1u);
    engine::GameObject* at = segs[static_cast<size_t>(board->GoldNum)];
    const engine::Vector3 p = boxes[0]->transform()->position();
    EXPECT_EQ(p.x, type == 4 ? 0 : 2);
    EXPECT_NEAR(p.z, at->transform()->position().z + board->getLibLength(at) + 25, kSettled);
  }
}

TEST(BossLevelBuild, AFileThatCannotBuildTheLevelGetsAGeneratedRoad) {
  BossLevel b;
  ASSERT_TRUE(b.w.loaded);
  for (const std::string& file : {std::string(), kHeader, kHeader + "1,999,20,0,0,1,0-0,0-0,0-0,0-0\n",
                                  kHeader + "1,0,20,30-x,1,1,1-10,10-20,20-30,30-60\n"}) {
    SCOPED_TRACE(file);
    game::UIManager* board = b.Play(file);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->BuiltLevelKind, Kind::Generated);
    EXPECT_EQ(Level::Logged("is generated instead"), 1);
    b.w.StreamAll();
    EXPECT_EQ(Level::Goals().size(), 1u);
  }
}

}  // namespace
