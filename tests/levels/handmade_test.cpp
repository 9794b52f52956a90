// The hand-made level builder on level files of the test's own: the first
// batch and the streamed rows, their positions, the pull list, the goal,
// the stored give-up length, the boss-enchantment object and the gold box,
// the level-id filter, and what a file that cannot build a level gets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/GoldBox.h"
#include "game/run/InitData.h"
#include "tests/levels/level_fixture.h"

namespace {

using levels_test::JoinPieces;
using levels_test::Level;
using levels_test::LevelFile;
using levels_test::LevelOf;
using levels_test::PlainStages;
using Kind = game::UIManager::LevelKind;

constexpr int kLevel = 12;   // the level number played
constexpr int kFileId = 7;   // its stage row's level_id: "LevelJson7"
// Lengths measured after frames have run: the blocks have settled on the road by then.
constexpr float kSettled = 0.01f;

// Level 12 playing "LevelJson7", a file of the test's own (none when empty).
class HandMade : public levels_test::OwnContent {
 public:
  HandMade() : OwnContent(kLevel) {}
  game::UIManager* Play(const std::string& file, int type = 1) {
    if (file.empty()) assets.Remove("LevelJson7.csv");
    else assets.Write("LevelJson7.csv", file);
    auto stages = PlainStages(40, kFileId);
    stages->StageList[kLevel - 1].type = type;
    return OwnContent::Play(stages);
  }
};

const std::vector<int> kPlain = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

std::vector<int> Plain(size_t n) { return {kPlain.begin(), kPlain.begin() + static_cast<long>(n)}; }

TEST(HandMadeLevel, StoresTheGiveUpLengthByItsRowCount) {
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  for (auto [rows, stored] : {std::pair{30, 20}, std::pair{26, 16}, std::pair{25, 15}, std::pair{5, 15}}) {
    SCOPED_TRACE(rows);
    ASSERT_TRUE(h.Play(LevelOf(kFileId, Plain(static_cast<size_t>(rows)))));
    EXPECT_EQ(engine::Prefs::GetInt(game::DataObject::SaveFaceNum), stored);
    EXPECT_EQ(game::DataCtrl::Instance().SaveFaceNum, stored);
  }
}

// Each segment lies its row's gap beyond the carried length of the one before;
// the first at its gap + 30 (+ 100 for an arena), and the road pieces join them
// without a hole: under a moving road only the gap, under an arena the gap.
TEST(HandMadeLevel, PlacesEveryRowInFileOrderByGapsAndCarriedLengths) {
  const std::vector<std::vector<int>> rows = {
      {1, 1, kFileId, 1, 20}, {2, 112, kFileId, 1, 15}, {3, 2, kFileId, 1, 12}, {1, 181, kFileId, 1, 18},
      {2, 3, kFileId, 1, 25}, {3, 180, kFileId, 2, 30}, {1, 5, kFileId, 2, 10}, {2, 166, kFileId, 2, 14},
      {3, 6, kFileId, 2, 22}, {1, 7, kFileId, 2, 16}};
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  game::UIManager* board = h.Play(LevelFile(rows));
  ASSERT_TRUE(board);
  EXPECT_EQ(board->BuiltLevelKind, Kind::HandMade);
  EXPECT_EQ(Level::PlacedCount(), 7);  // the first batch
  h.w.StreamAll();
  const std::vector<engine::GameObject*> segs = Level::Segments();
  ASSERT_EQ(segs.size(), rows.size());
  float expected = rows[0][4] + 30.0f;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::stoi(segs[i]->name), rows[i][1]);
    if (i > 0) expected += board->CarriedLength(segs[i - 1]) + static_cast<float>(rows[i][4]);
    EXPECT_NEAR(segs[i]->transform()->position().z, expected, kSettled);
  }
  // The first segment (Normal, gap 20): the piece from 0 covers its length + 50.
  const std::vector<engine::GameObject*> pieces = JoinPieces(board);
  ASSERT_GE(pieces.size(), rows.size());
  EXPECT_EQ(pieces[0]->transform()->position().z, 0);
  EXPECT_NEAR(pieces[0]->transform()->localScale().z * board->Bumo_roadSize, board->getLibLength(segs[0]) + 50, kSettled);
  const auto goals = Level::Goals();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_LE(Level::WidestGap(0, goals[0]->transform()->position().z), 3.001f);
  // Every counted block of the placed segments.
  float blocks = 0;
  for (engine::GameObject* seg : segs)
    for (int c = 0; c < seg->transform()->childCount(); ++c) {
      engine::GameObject* child = seg->transform()->GetChild(c)->gameObject();
      for (const char* tag : {"Enemy", "CubeBarrier", "Player", "SpecialGlass"}) blocks += child->CompareTag(tag);
    }
  EXPECT_EQ(board->CurrentLVEnemyCount, blocks);
}

// Rows 7 (55) and 8 (49) are pull-list pieces: the build places them too.
TEST(HandMadeLevel, PullListRowsAfterTheFirstBatchArePlacedAtOnce) {
  std::vector<int> ids = Plain(12);
  ids[7] = 55;
  ids[8] = 49;
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  game::UIManager* board = h.Play(LevelOf(kFileId, ids));
  ASSERT_TRUE(board);
  EXPECT_EQ(Level::Ids(), std::vector<int>(ids.begin(), ids.begin() + 9));
  EXPECT_EQ(board->StartNum, 9);
}

// The goal: 70 beyond the last segment plus half its carried length when
// the build placed the whole level, 50 beyond when streaming placed the last
// row; the long road piece starts at the last segment's end, 50 pieces long.
TEST(HandMadeLevel, TheGoalFollowsTheLastSegment) {
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  for (auto [rows, ahead] : {std::pair{5, 70.0f}, std::pair{7, 70.0f}, std::pair{12, 50.0f}}) {
    SCOPED_TRACE(rows);
    game::UIManager* board = h.Play(LevelOf(kFileId, Plain(static_cast<size_t>(rows))));
    ASSERT_TRUE(board);
    if (rows > 7) {
      EXPECT_TRUE(Level::Goals().empty());
      h.w.StreamAll();
    }
    const auto segs = Level::Segments();
    ASSERT_EQ(static_cast<int>(segs.size()), rows);
    const auto goals = Level::Goals();
    ASSERT_EQ(goals.size(), 1u);
    const float z = segs.back()->transform()->position().z;
    EXPECT_NEAR(goals[0]->transform()->position().z, z + ahead + 0.5f * board->CarriedLength(segs.back()), kSettled);
    const auto pieces = JoinPieces(board);
    EXPECT_NEAR(pieces.back()->transform()->position().z, z + board->getLibLength(segs.back()), kSettled);
    EXPECT_EQ(pieces.back()->transform()->localScale().z, 50);
    // Later requests place nothing more.
    board->dynamicCreateLib();
    EXPECT_EQ(static_cast<int>(Level::Segments().size()), rows);
    EXPECT_EQ(Level::Goals().size(), 1u);
  }
}

// A row whose stage row has type 4: the boss-enchantment object on row
// int(0.4 x 10) = 4 and the gold box on row int(0.2 x 10) = 2 at x 0; on a
// plain row the box goes to row 1..7 at x 2, 15 beyond the end of its segment.
TEST(HandMadeLevel, BossEnchantmentAndGoldBoxRows) {
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  std::set<int> plainRows;
  for (int run = 0; run < 6; ++run) {
    for (int type : {4, 1}) {
      SCOPED_TRACE("type " + std::to_string(type) + " run " + std::to_string(run));
      game::UIManager* board = h.Play(LevelOf(kFileId, Plain(10)), type);
      ASSERT_TRUE(board);
      h.w.StreamAll();
      const auto segs = Level::Segments();
      ASSERT_EQ(segs.size(), 10u);
      const auto boss = Level::Named("BossEnchantment(Clone)");
      if (type == 4) {
        ASSERT_EQ(boss.size(), 1u);
        EXPECT_NEAR(boss[0]->transform()->position().z,
                    segs[4]->transform()->position().z + board->getLibLength(segs[4]), kSettled);
        EXPECT_EQ(board->GoldNum, 2);
      } else {
        EXPECT_TRUE(boss.empty());
        EXPECT_GE(board->GoldNum, 1);
        EXPECT_LE(board->GoldNum, 7);
        plainRows.insert(board->GoldNum);
      }
      const auto boxes = Level::Named("GoldBox(Clone)");
      ASSERT_EQ(boxes.size(), 1u);
      const engine::GameObject* at = segs[static_cast<size_t>(board->GoldNum)];
      const engine::Vector3 p = boxes[0]->transform()->position();
      EXPECT_EQ(p.x, type == 4 ? 0 : 2);
      EXPECT_EQ(p.y, 1);
      EXPECT_NEAR(p.z, at->transform()->position().z + board->getLibLength(const_cast<engine::GameObject*>(at)) + 15, kSettled);
      EXPECT_EQ(boxes[0]->GetComponent<game::GoldBox>()->Num, 1);
    }
  }
  EXPECT_GT(plainRows.size(), 1u);  // the row is drawn
}

// Rows of another level id are left out of the first batch and of the
// streamed rows alike, and the goal follows the level's own last row.
TEST(HandMadeLevel, RowsOfAnotherLevelAreSkippedInTheBatchAndWhileStreaming) {
  std::vector<std::vector<int>> rows;
  const std::vector<int> ids = Plain(14);
  std::vector<int> own;
  for (size_t i = 0; i < ids.size(); ++i) {
    const bool other = i == 2 || i == 9 || i == 13;
    rows.push_back({1, ids[i], other ? kFileId + 1 : kFileId, 1, 20});
    if (!other) own.push_back(ids[i]);
  }
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  game::UIManager* board = h.Play(LevelFile(rows));
  ASSERT_TRUE(board);
  h.w.StreamAll();
  EXPECT_EQ(Level::Ids(), own);
  const auto segs = Level::Segments();
  const auto goals = Level::Goals();
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_NEAR(goals[0]->transform()->position().z,
              segs.back()->transform()->position().z + 50 + 0.5f * board->CarriedLength(segs.back()), kSettled);
}

// A file that cannot build the level: the road is generated instead (with a
// line naming the file), so that the run still has its goal.
TEST(HandMadeLevel, AFileThatCannotBuildTheLevelGetsAGeneratedRoad) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file
    const char* logged;
  };
  const Case cases[] = {
      {"missing", "", "the level file LevelJson7 is missing or unreadable"},
      {"header only", "color,library_id,level_id,area_id,distance\n", "holds no segment of level 7"},
      {"other level", LevelOf(kFileId + 3, Plain(9)), "holds no segment of level 7"},
      {"bad cell", "color,library_id,level_id,area_id,distance\n1,x,7,1,20\n", "is missing or unreadable"},
  };
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::UIManager* board = h.Play(c.file);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->BuiltLevelKind, Kind::Generated);
    EXPECT_EQ(Level::Logged(c.logged), 1);
    EXPECT_EQ(Level::Logged("is generated instead"), 1);
    h.w.StreamAll();
    EXPECT_EQ(Level::Goals().size(), 1u);
  }
}

// A segment id outside 1..185 is left out when the file is read, logged.
TEST(HandMadeLevel, ARowNamingNoSegmentIsLeftOut) {
  std::vector<int> ids = Plain(6);
  ids.insert(ids.begin() + 3, 999);
  ids.insert(ids.begin() + 1, 0);
  HandMade h;
  ASSERT_TRUE(h.w.loaded);
  ASSERT_TRUE(h.Play(LevelOf(kFileId, ids)));
  EXPECT_EQ(Level::Ids(), Plain(6));
  EXPECT_EQ(game::InitData::levelData->bumpgostagelist.size(), 6u);
  EXPECT_EQ(Level::Logged("names segment 999, which is not a segment id"), 1);
  EXPECT_EQ(Level::Logged("names segment 0, which is not a segment id"), 1);
  EXPECT_EQ(Level::Goals().size(), 1u);
}

}  // namespace
