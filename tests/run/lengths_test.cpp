// Segment lengths: the descriptor's streaming length of every real template
// against the length list the generator wrote into the scene, the builders'
// getLibLength and carried length, and the measures on small trees.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/objects.h"
#include "game/run/AllLibraryNum.h"
#include "game/run/PrefabLib.h"
#include "game/ui/UIManager.h"
#include "tests/run/road_fixture.h"

namespace {

using road_test::Road;

// Valid only for ids the registry has parked: an unknown key would get an empty list here, and
// reading its entry 0 would be out of range.
engine::GameObject* Parked(Road& road, int id) { return road.pool()->m_dic[game::LibsManager::Key(id)][0].get(); }

TEST(SegmentLengths, EveryTemplateMeasuresWhatTheScenesLengthListHolds) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::UIManager* board = road.board();
  ASSERT_TRUE(board->AllGameobject);
  auto* list = board->AllGameobject->GetComponent<game::AllLibraryNum>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->num.size(), 185u);
  ASSERT_EQ(list->AllObj.size(), 185u);
  for (int id = 1; id <= 185; ++id) {
    engine::GameObject* copy = Parked(road, id);
    auto* desc = copy->GetComponent<game::PrefabLib>();
    ASSERT_NE(desc, nullptr) << id;
    EXPECT_FALSE(desc->Chileds.empty()) << id;
    // Ids count from 1 and the list from 0, so segment 1 is compared with entry 0.
    EXPECT_EQ(desc->SelfLenth, list->num[static_cast<size_t>(id - 1)]) << id;
    // Our segments' cells are all their direct children.
    EXPECT_EQ(board->getLibLength(copy), desc->SelfLenth + 3) << id;
    // These ids are the templates marked as not to be recycled; the comparison also fails if
    // another template carries the mark.
    EXPECT_EQ(desc->notRecycle, id == 4 || id == 106 || (id >= 111 && id <= 114) || (id >= 165 && id <= 167) ||
                                    id >= 180 && id <= 182)
        << id;
  }
  // The authoring step over the same templates gives the same list.
  game::AllLibraryNum fresh;
  fresh.AllObj = list->AllObj;
  // Fills num from AllObj alone, so a component that belongs to no scene object is enough here.
  fresh.CreateBoardCell();
  EXPECT_EQ(fresh.num, list->num);
}

TEST(SegmentLengths, CarriedLengthByKind) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::UIManager* board = road.board();
  engine::GameObject* arena = Parked(road, 180);
  EXPECT_EQ(arena->GetComponent<game::PrefabLib>()->prefabLibType, game::PrefabLibType::ArenaForm);
  EXPECT_EQ(board->CarriedLength(arena), 60);  // its floor
  engine::GameObject* dropper = Parked(road, 181);
  EXPECT_EQ(dropper->GetComponent<game::PrefabLib>()->prefabLibType, game::PrefabLibType::FlyPLane);
  EXPECT_EQ(board->CarriedLength(dropper), 102);  // the template's FlyDistance
  // For these segments the carried length is the measured one; only the two kinds above replace
  // it.
  for (int id : {1, 49, 111, 165}) {
    engine::GameObject* lib = Parked(road, id);
    EXPECT_EQ(board->CarriedLength(lib), board->getLibLength(lib)) << id;
  }
}

TEST(SegmentLengths, SpreadOfTheChildrenPlusThreeAndAShortFixedLengthForNone) {
  Road road;
  ASSERT_TRUE(road.loaded);
  game::UIManager* board = road.board();
  // The root stands at 500 so that the measure is shown to depend on the spread of the children
  // and not on where the segment is.
  auto tree = [](std::initializer_list<float> zs) {
    engine::GameObject* root = engine::CreateGameObject("Lib");
    root->transform()->SetPosition({0, 0, 500});
    for (float z : zs) {
      engine::GameObject* c = engine::CreateGameObject("Cell");
      c->transform()->SetParent(root->transform());
      c->transform()->SetLocalPosition({3, 1, z});
    }
    return root;
  };
  // From 10 to 40 is 30, plus 3. The children are not in order of z, so the measure has to look
  // for the ends. A single child has no spread and gives just the 3.
  EXPECT_EQ(board->getLibLength(tree({25, 10, 40})), 33);
  EXPECT_EQ(board->getLibLength(tree({7})), 3);
  engine::log::StartCapture();
  EXPECT_EQ(board->getLibLength(tree({})), game::UIManager::kEmptyLibLength);
  EXPECT_TRUE(engine::log::CapturedContains("segment Lib has no children"));

  // The descriptor's measure: the cells' corners and z spread; nothing without cells.
  engine::GameObject* lib = tree({4, -2, 9});
  auto* desc = lib->AddComponent<game::PrefabLib>();
  // Three children exist, but Chileds is still empty: ShowNum measures the listed cells and not
  // the hierarchy.
  EXPECT_EQ(desc->ShowNum(), 0);
  for (int i = 0; i < 3; ++i) desc->Chileds.emplace_back(lib->transform()->GetChild(i)->gameObject());
  // Moved after it was listed, so the corners must come from the positions at the time of the
  // call.
  lib->transform()->GetChild(1)->SetLocalPosition({-5, 1, -2});
  // From -2 to 9, without the 3 that getLibLength adds.
  EXPECT_EQ(desc->ShowNum(), 11);
  EXPECT_EQ(desc->SelfLenth, 11);
  EXPECT_EQ(desc->leftDownPos.x, -5);
  EXPECT_EQ(desc->RightUpPos.x, 3);
  // The corners are world positions: 500 - 2 here and 500 + 9 below.
  EXPECT_EQ(desc->leftDownPos.z, 498);
  EXPECT_EQ(desc->RightUpPos.z, 509);
}

}  // namespace
