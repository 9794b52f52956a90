// The gold box on the real game scene: the drop sequence's walk over locked
// kinds (bounded to one pass, an index outside the table brought back), the
// box's hit, drop, booking, report and closing, the dropped item's flight,
// and the two weighted draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/GameManager.h"
#include "game/run/GoldBox.h"
#include "game/run/InitData.h"
#include "game/run/ObjMove.h"
#include "game/ui/UIManager.h"
#include "tests/roadobjects/objects_fixture.h"

namespace {

using game::GoldBox;
using objects_test::Objects;

constexpr int kTrialCharacters[] = {11, 13};  // the characters of unlock type 19 (the prize wheel's set)

void Sequence(const std::vector<int>& ids) {
  auto table = std::make_shared<game::HypocrisyBoxData>();
  for (int id : ids) table->HypocrisyBoxList.push_back({id});
  game::InitData::HypocrisyBoxData = table;
}

TEST(GoldBoxWalk, TheSequenceSkipsLockedKindsWithinOnePass) {
  struct Case {
    const char* name;
    std::vector<int> ids;
    int index, level;
    bool trialOpen;  // a merge-unlocked character is still locked
    int dropped;     // the id dropped, 0 for none
    int stored;      // the index stored afterwards
  } cases[] = {
      {"dark ticket locked", {1, 4, 2}, 1, 15, true, 2, 2},
      {"dark ticket locked, then an open super ticket", {4, 5, 1}, 0, 15, true, 5, 1},
      {"last entry locked: wraps to 0", {1, 2, 4}, 2, 15, true, 1, 0},
      {"trial open", {3, 1}, 0, 15, true, 3, 0},
      {"every ticket open", {4, 5, 1}, 0, 25, true, 4, 0},
      {"both mode tickets locked: nothing, no hang", {5, 4}, 1, 5, true, 0, -1},
      {"index past the table's end", {1, 2}, 7, 5, true, 1, 0},
      {"negative index", {2, 1}, -3, 5, true, 2, 0},
      // (the trial stays closed from here on)
      {"trial closed", {3, 1}, 0, 15, false, 1, 1},
      {"locked kinds: the wrap takes entry 0 unchecked", {4, 4, 5}, 0, 5, false, 4, 0},
  };
  Objects o;
  ASSERT_TRUE(o.ready);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sequence(c.ids);
    o.ui->LevelNum = c.level;
    if (!c.trialOpen)
      for (int id : kTrialCharacters) o.data().SetCharacterNewUnlocked(id);
    ASSERT_EQ(o.data().CanUnlockCharacterMergeMode(), c.trialOpen);
    o.data().HypocrisyBoxNum = c.index;
    engine::Prefs::DeleteKey("HypocrisyBoxNum");
    const int i = GoldBox::WalkDropSequence();
    if (c.dropped == 0) {
      EXPECT_EQ(i, -1);
      continue;
    }
    ASSERT_GE(i, 0);
    EXPECT_EQ(c.ids[static_cast<size_t>(i)], c.dropped);
    EXPECT_EQ(i, c.stored);
    EXPECT_EQ(o.data().HypocrisyBoxNum, c.stored);
    EXPECT_EQ(o.game->PrefInt("HypocrisyBoxNum", c.index), c.stored);  // stored whenever it moved
  }
}

TEST(GoldBoxWalk, ABoxWhoseSequenceOffersNothingOpensAndDropsNothing) {
  Objects o;
  ASSERT_TRUE(o.ready);
  Sequence({5, 4});
  o.ui->LevelNum = 5;
  o.data().HypocrisyBoxNum = 1;
  engine::GameObject* box = o.Spawn("Prefabs/Run/RoadSurface", {0, 30, 50});
  auto* gold = box->GetComponent<GoldBox>();
  gold->StartRoutine("ShowOBJ", gold->ShowOBJ());
  o.Seconds(0.6f);
  EXPECT_TRUE(gold->isInstanceBox);
  EXPECT_FALSE(game::GameManager::_instance->GoldBoxTarget);
}

// The events the SDK stand-in received under `name`, their members.
std::vector<nlohmann::json> Events(testsupport::TestGame& g, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& call : g.SdkCalls("SendEvent"))
    if (call.args.size() >= 2 && call.args[0] == name) out.push_back(nlohmann::json::parse(call.args[1]));
  return out;
}

TEST(GoldBoxes, OneHitDropsTheNextItemHalfASecondLaterBooksAndReportsItAndTheBoxGoes) {
  // Through the start-up gate, so that analytics are on.
  testsupport::TestGameOptions options;
  options.abDelay = 0.1f;
  testsupport::TestGame g(options);
  ASSERT_TRUE(g.RunUntilScene(2, 20));
  g.Step();
  game::UIManager* ui = game::UIManager::_instance;
  game::GameManager* gm = game::GameManager::_instance;
  ASSERT_TRUE(ui && gm && gm->BoxTarget);
  ui->LevelNum = 15;  // the super-mode ticket is allowed, the dark-mode one is not
  game::DataCtrl& data = game::DataCtrl::Instance();
  data.HypocrisyBoxNum = 8;  // the shipped sequence's id 5: the super-mode ticket
  const int before = data.BoxDropChaoJi;
  const size_t saves = engine::Prefs::Store().saves();

  engine::GameObject* box = engine::Instantiate(engine::Resources::Load("Prefabs/Run/RoadSurface"));
  box->transform()->SetPosition({2, 1, 80});
  auto* gold = box->GetComponent<GoldBox>();
  // What a projectile's hit does.
  gold->BoxHp -= 1;
  gold->BoxBoom();
  box->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  gold->StartRoutine("ShowOBJ", gold->ShowOBJ());

  g.RunSeconds(0.45f);
  EXPECT_FALSE(gm->GoldBoxTarget);
  g.RunSeconds(0.1f);
  engine::GameObject* item = gm->GoldBoxTarget.get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tag, "BoxChaoJi");
  EXPECT_EQ(data.BoxDropChaoJi, before + 1);
  EXPECT_EQ(g.PrefInt("BoxDropChaoJi"), before + 1);
  EXPECT_GT(engine::Prefs::Store().saves(), saves);  // stored at the drop, before the item arrives
  EXPECT_EQ(data.HypocrisyBoxNum, 8);  // the run's end advances it, not the drop
  // The box's reports only (the menu's first-game gift reports its own).
  std::vector<nlohmann::json> events;
  for (const auto& e : Events(g, "gt_get_item"))
    if (e["item_name"] == "宝箱掉落") events.push_back(e);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["item_type"], "获得超级模式券");
  EXPECT_EQ(events[0]["item_name"], "宝箱掉落");
  EXPECT_EQ(events[0]["method"], "获得成功");
  EXPECT_EQ(events[0]["lev"], "15");
  EXPECT_EQ(events[0]["item_num"], "1");
  EXPECT_EQ(item->GetComponent<game::ObjMove>()->ObjNum, gold->Num);
  EXPECT_TRUE(box->activeSelf());
  g.RunSeconds(0.25f);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(box->GetComponent<engine::Animator>()->GetInteger("AnimState"), 0);  // BoxHp 2: no opening

  // A second hit (none should come: the collider is off) drops nothing more.
  gold->StartRoutine("ShowOBJ", gold->ShowOBJ());
  g.RunSeconds(0.6f);
  EXPECT_EQ(gm->GoldBoxTarget.get(), item);
  EXPECT_EQ(data.BoxDropChaoJi, before + 1);
}

TEST(GoldBoxes, TheDroppedItemGrowsFliesToItsTargetAndGoesAtTheEndPosition) {
  Objects o;
  ASSERT_TRUE(o.ready);
  game::GameManager* gm = game::GameManager::_instance;
  engine::GameObject* item = o.Spawn("Prefabs/Run/BoxDrops/ZuanShiTicket", {0, 2, 80});
  item->GetComponent<game::ObjMove>()->ObjNum = 2;
  const engine::Vector3 target = gm->BoxTarget_Two->transform()->position();
  float last = engine::Distance(item->transform()->position(), target);
  for (int f = 0; f < 30; ++f) {
    o.Frames(1);
    const float d = engine::Distance(item->transform()->position(), target);
    EXPECT_NEAR(last - d, std::min(2.0f, last), 1e-3f);  // 2 units a frame, until it is there
    last = d;
  }
  o.Seconds(1);
  EXPECT_NEAR(item->transform()->localScale().x, 2, 1e-4f);  // a diamond ticket grows to 2
  o.car->IsArriveEndPos = true;
  o.Frames(1);
  EXPECT_FALSE(item->activeSelf());
}

TEST(GoldBoxes, TheWeightedDrawPicksByCumulativeWeightsUpperEndIncluded) {
  Objects o(7);
  ASSERT_TRUE(o.ready);
  auto& rows = game::InitData::GoldBoxData->GoldBoxList;
  ASSERT_GE(rows.size(), 5u);
  rows[0].Weight = 10;
  rows[1].Weight = 10;
  rows[3].Weight = 0;
  rows[4].Weight = 0;
  game::GameManager* gm = game::GameManager::_instance;
  std::vector<int> seen(21, 0);
  for (int k = 0; k < 200; ++k) {
    engine::GameObject* box = o.Spawn("Prefabs/Run/RoadSurface", {0, 30, 50});
    auto* gold = box->GetComponent<GoldBox>();
    const int coinsBefore = gm->JinBiTicket;
    const int diamondsBefore = gm->ZuanShiTicket;
    gold->NoSuperBlickLvRandom();
    const int r = gold->randomNum;
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 20);
    ++seen[static_cast<size_t>(r)];
    const int entry = r < 10 ? 0 : r < 20 ? 1 : 4;
    std::vector<engine::GameObject*> all;
    engine::AllObjects(all);
    // The newest copy of the drawn item stands at the box.
    const std::string want = gold->DropObj[static_cast<size_t>(entry)];
    const std::string name = want.substr(want.rfind('/') + 1) + "(Clone)";
    bool found = false;
    for (auto* go : all) found |= go->name == name && go->transform()->position() == box->transform()->position();
    EXPECT_TRUE(found) << r;
    // Booked only when the drawn item is the kind the outcome stands for (entry 4 here is not the trial ticket).
    EXPECT_EQ(gm->JinBiTicket - coinsBefore, entry == 0 ? 1 : 0) << r;
    EXPECT_EQ(gm->ZuanShiTicket - diamondsBefore, entry == 1 ? 1 : 0) << r;
    for (auto* go : all)
      if (go->name == name) engine::Destroy(go);
    engine::Destroy(box);
    o.Frames(1);
  }
  EXPECT_GT(seen[20], 0);  // the upper end comes up
  EXPECT_GT(seen[0], 0);
}

}  // namespace
