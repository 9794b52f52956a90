// The decorations of placed segments on the real game scene: money piles,
// the generated level's gold box and boss-enchantment object, and the road
// pieces under the gaps and segments.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/objects.h"
#include "engine/render.h"
#include "game/run/GameManager.h"
#include "game/run/GoldBox.h"
#include "game/run/InitData.h"
#include "game/run/PrefabLib.h"
#include "tests/run/road_fixture.h"

namespace {

using game::PrefabLibType;
using road_test::Road;

// All three rows get the same type, so it does not matter which of them the level reads. This sets
// the field type, not stage_type.
void StageType(int type) {
  auto data = std::make_shared<game::StageData>();
  data->StageList.resize(3);
  for (auto& row : data->StageList) row.type = type;
  game::InitData::stageData = data;
}

// Row 1 is a trap: two tenths of 999 would be index 199, which no loop here reaches, so a box
// drawn from the wrong row would not appear.
void FirstRandomLength(int length) {
  auto table = std::make_shared<game::RandomLevelData>();
  table->RandomLevelList.resize(2);
  table->RandomLevelList[0].length = length;
  table->RandomLevelList[1].length = 999;  // only row 0 counts
  game::InitData::RandomLevelData = table;
}

// A segment of `kind` at z whose children span `length` - 3 (getLibLength = length).
engine::GameObject* Lib(PrefabLibType kind, float z, float length) {
  engine::GameObject* root = engine::CreateGameObject("Lib");
  root->AddComponent<game::PrefabLib>()->prefabLibType = kind;
  // For a length of 30 the cells sit at 0 and 27; getLibLength takes the spread of 27 and adds 3.
  for (float at : {0.0f, length - 3}) {
    engine::GameObject* c = engine::CreateGameObject("Cell");
    c->transform()->SetParent(root->transform());
    c->transform()->SetLocalPosition({0, 0, at});
  }
  root->transform()->SetPosition({0, 0, z});
  return root;
}

// The name must match exactly, including the "(Clone)" that a copy carries. Objects already marked
// for destruction are left out.
std::vector<engine::GameObject*> Named(const std::string& name) {
  std::vector<engine::GameObject*> all, out;
  engine::AllObjects(all);
  for (engine::GameObject* go : all)
    if (go->name == name && !go->isPendingDestroy()) out.push_back(go);
  return out;
}

TEST(MoneyPiles, OnePileOfARandomKind15InFrontOfItsSegmentUnderPigParentExceptOnCoinLevels) {
  Road road(7);
  ASSERT_TRUE(road.loaded);
  game::UIManager* board = road.board();
  engine::Transform* pigs = game::GameManager::_instance->PigParent->transform();
  engine::GameObject* lib = Lib(PrefabLibType::Normal, 200, 20);
  std::set<int> xs;
  std::set<std::string> kinds;
  // Sixty draws give all eight x values and all three kinds a chance to turn up, as the sets below
  // demand.
  for (int i = 0; i < 60; ++i) board->CreateMoney(lib);
  // The piles stay active during the loop, so none is free for reuse and each call has to add one.
  ASSERT_EQ(pigs->childCount(), 60);
  for (int i = 0; i < pigs->childCount(); ++i) {
    engine::Transform* pile = pigs->GetChild(i);
    const engine::Vector3 p = pile->position();
    EXPECT_EQ(p.y, 2);
    // 15 in front of the segment at 200.
    EXPECT_EQ(p.z, 185);
    // Holds only for a whole number, so the conversion to int for the set loses nothing.
    EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x)));
    xs.insert(static_cast<int>(p.x));
    kinds.insert(pile->gameObject()->name);
    EXPECT_NE(pile->gameObject()->GetComponent<game::LibContorl>(), nullptr);
  }
  EXPECT_EQ(xs, (std::set<int>{-4, -3, -2, -1, 0, 1, 2, 3}));  // never 4
  EXPECT_EQ(kinds, (std::set<std::string>{"MoneyLV1(Clone)", "MoneyLV2(Clone)", "MoneyLV3(Clone)"}));

  // Piles hidden after their pass are placed again rather than copied anew.
  for (int i = 0; i < pigs->childCount(); ++i) pigs->GetChild(i)->gameObject()->SetActive(false);
  for (int i = 0; i < 5; ++i) board->CreateMoney(lib);
  EXPECT_EQ(pigs->childCount(), 60);

  StageType(2);  // a coin level
  for (int i = 0; i < 5; ++i) board->CreateMoney(lib);
  int active = 0;
  for (int i = 0; i < pigs->childCount(); ++i) active += pigs->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  // These are the five piles shown again before the level became a coin level. Five more calls on
  // it added none.
  EXPECT_EQ(active, 5);
}

TEST(GoldBox, OnABossLevelAtIndexTwoTenthsOfL0AtX0) {
  Road road;
  ASSERT_TRUE(road.loaded);
  StageType(4);
  FirstRandomLength(20);
  game::UIManager* board = road.board();
  // Ten segments of length 30 stand 100 apart and are offered in order, as a level would build
  // them.
  for (int i = 0; i < 10; ++i) board->CreatRandomGoldBox(Lib(PrefabLibType::Normal, 100.0f * i, 30), i);
  EXPECT_TRUE(board->isRandom);
  // Two tenths of the length 20 is index 4.
  EXPECT_EQ(board->GoldNum, 4);
  const auto boxes = Named("GoldBox(Clone)");
  ASSERT_EQ(boxes.size(), 1u);
  // Segment 4 starts at 400 and is 30 long, and the box stands 15 beyond its end, at 445.
  EXPECT_EQ(boxes[0]->transform()->position(), engine::Vector3(0, 1, 400 + 30 + 15));
  // The angle is read back from a rotation, so it is compared with a tolerance.
  EXPECT_NEAR(boxes[0]->transform()->eulerAngles().y, 180, 1e-3);
  EXPECT_EQ(boxes[0]->GetComponent<game::GoldBox>()->Num, 1);
  EXPECT_TRUE(board->isInstanceBox);
}

TEST(GoldBox, OnOtherLevelsAtTenToSeventyPercentOfL0AtX2AndTheIndexIsDrawnOnce) {
  Road road;
  ASSERT_TRUE(road.loaded);
  StageType(1);
  FirstRandomLength(20);
  game::UIManager* board = road.board();
  std::set<int> seen;
  for (int level = 0; level < 60; ++level) {  // 60 levels' draws (the latches cleared in between)
    // isRandom keeps the drawn index and isInstanceBox blocks a second box. Both have to be
    // cleared, or the later rounds would neither draw nor place anything.
    board->isRandom = false;
    board->isInstanceBox = false;
    // Index 0 is not among the possible targets, so this call draws the index without placing a
    // box, and the target can be read before the loop reaches it.
    board->CreatRandomGoldBox(Lib(PrefabLibType::Normal, 0, 30), 0);
    const int target = board->GoldNum;
    seen.insert(target);
    // Runs to index 15, past the highest possible target of 14, so the box is placed in each
    // round.
    for (int i = 1; i < 16; ++i) board->CreatRandomGoldBox(Lib(PrefabLibType::Normal, 50.0f * i, 30), i);
    EXPECT_EQ(board->GoldNum, target);  // drawn once per level
    EXPECT_TRUE(board->isInstanceBox) << target;
  }
  // Ten to seventy percent of 20, in steps of ten percent.
  EXPECT_EQ(seen, (std::set<int>{2, 4, 6, 8, 10, 12, 14}));
  std::set<float> ends;  // 15 beyond the end of segment 2, 4, ... 14 (each at 50 i, 30 long)
  // Segment 2 gives 100 + 30 + 15 = 145, and segment 14 gives 745.
  for (int i = 2; i <= 14; i += 2) ends.insert(50.0f * static_cast<float>(i) + 30 + 15);
  const auto boxes = Named("GoldBox(Clone)");
  // The rounds share one scene, so their boxes add up to one per round.
  ASSERT_EQ(boxes.size(), 60u);
  for (engine::GameObject* box : boxes) {
    const engine::Vector3 p = box->transform()->position();
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 1);
    EXPECT_EQ(ends.count(p.z), 1u) << p.z;
  }

  // A chosen index is kept, whatever it is.
  board->isInstanceBox = false;
  board->isRandom = true;
  // 9 is not a value the draw can give for a length of 20, so finding it unchanged proves that
  // nothing was drawn.
  board->GoldNum = 9;
  board->CreatRandomGoldBox(Lib(PrefabLibType::Normal, 0, 30), 9);
  EXPECT_EQ(board->GoldNum, 9);
  EXPECT_EQ(Named("GoldBox(Clone)").size(), 61u);
}

TEST(BossEnchantment, OncePerLevelAtFourTenthsOfL0BeyondItsSegment) {
  struct Run {
    int l0, index;
  };
  // Four tenths of 15 is 6 and of 20 is 8. For 2 the result 0.8 is cut down to index 0, so the
  // very first segment must already be able to carry the object.
  for (const Run& run : {Run{15, 6}, Run{2, 0}, Run{20, 8}}) {
    Road road;
    ASSERT_TRUE(road.loaded);
    FirstRandomLength(run.l0);
    game::UIManager* board = road.board();
    for (int i = 0; i < 10; ++i) board->CreatInstanceRandomBossObj(Lib(PrefabLibType::Normal, 100.0f * i, 25), i);
    // Offers the matching index a second time. The count of one below shows that the latch holds.
    board->CreatInstanceRandomBossObj(Lib(PrefabLibType::Normal, 0, 25), run.index);  // placed already
    const auto marks = Named("BossEnchantment(Clone)");
    ASSERT_EQ(marks.size(), 1u) << run.l0;
    // For index 6 this is 600 + 25 = 625, right at the end of the segment without a further gap.
    EXPECT_EQ(marks[0]->transform()->position(), engine::Vector3(0, 0, 100.0f * run.index + 25)) << run.l0;
    EXPECT_EQ(marks[0]->tag, "BossOrigin");
    EXPECT_TRUE(board->IsInstanceBoss);
  }
}

TEST(RoadPieces, EachPieceCoversTheGapBeforeItsSegmentAndTheSegmentByKind) {
  Road road;
  ASSERT_TRUE(road.loaded);
  road.Frames(1);  // the blackboard's first update measures the road piece
  game::UIManager* board = road.board();
  // The scale of a piece is the length to cover divided by this size, so the figures below are
  // lengths over 10.
  ASSERT_EQ(board->Bumo_roadSize, 10);
  // Entry i is the gap before segment i. Entry 0 is not used for the first piece, whose gap is the
  // opening 110.
  board->AllRandomLibPrefabsDistance = {0, 40, 20, 15, 12};
  engine::Transform* roads = board->AllRoad->transform();
  // Each call adds one piece, so the child index is the order of the calls and not the segment
  // index.
  auto piece = [&](int i) { return roads->GetChild(i); };

  board->RoadRandomjoint(Lib(PrefabLibType::Normal, 110, 40), 0);  // the opening gap of 110 and the segment
  EXPECT_EQ(piece(0)->position(), engine::Vector3(0, 0, 0));
  // The opening 110 and the segment's 40 make 150, which is a scale of 15.
  EXPECT_EQ(piece(0)->localScale(), engine::Vector3(1, 1, 15));
  EXPECT_EQ(board->LengthSelf, 40);

  board->RoadRandomjoint(Lib(PrefabLibType::MoveRoad, 300, 60), 1);  // the gap only, reaching 3 back
  // The previous segment ends at 150, and the piece starts 3 before that, at 147. Its length is
  // the gap of 40 plus those 3.
  EXPECT_EQ(piece(1)->position().z, 110 + 40 - 3);
  EXPECT_EQ(piece(1)->localScale().z, (40 + 3) / 10.0f);

  board->RoadRandomjoint(Lib(PrefabLibType::Normal, 380, 25), 2);  // after a moving road
  // Measured back from the segment, because the moving road before it has no piece under it: 380 -
  // 20 - 3. The length of 48 covers the 3, the gap of 20 and the segment's 25.
  EXPECT_EQ(piece(2)->position().z, 357);
  EXPECT_EQ(piece(2)->localScale().z, (25 + 20 + 3) / 10.0f);
  EXPECT_EQ(board->LastEnemySize, 25);

  engine::GameObject* arena = Lib(PrefabLibType::ArenaForm, 430, 20);
  engine::GameObject* floor = arena->transform()->GetChild(0)->gameObject();
  floor->AddComponent<engine::MeshRenderer>();
  // The cells of this arena span a length of only 20, so the 50 expected below can come only from
  // the floor.
  floor->transform()->SetLocalScale({10, 1, 50});  // the floor's renderer is 50 long
  board->RoadRandomjoint(arena, 3);
  EXPECT_EQ(board->ArenaSize, 50);
  // Starts where the previous segment ends, at 405, and covers the gap of 15 and the floor of 50,
  // a scale of 6.5.
  EXPECT_EQ(piece(3)->position().z, 380 + 25);
  EXPECT_EQ(piece(3)->localScale().z, (50 + 15) / 10.0f);
  EXPECT_EQ(board->LastEnemy.get(), arena);

  board->RoadRandomjoint(Lib(PrefabLibType::MoveRoad, 0, 30), 0);  // a moving road first: the opening gap alone
  // The fifth call made this piece. The 110 of the opening gap gives a scale of 11, with nothing
  // added for the segment.
  EXPECT_EQ(piece(4)->position().z, 0);
  EXPECT_EQ(piece(4)->localScale().z, 11);
  for (int i = 0; i < roads->childCount(); ++i) EXPECT_EQ(piece(i)->gameObject()->tag, "Road");
}

}  // namespace
