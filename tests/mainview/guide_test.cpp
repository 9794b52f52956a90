// The new-user guide on the real game scene: the twelve steps as their
// operations advance them, the resume rules at a launch, the mask that lets
// only the lifted target be pressed, the merge step's tiles, and the steps
// outside the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeUtils.h"
#include "tests/mainview/mainview_fixture.h"

namespace {

using namespace mainview_test;

std::string GuideEvent(int lev, int id, const std::string& name) {
  return "{\"lev\":\"" + std::to_string(lev) + "\",\"guide_id\":\"" + std::to_string(id) + "\",\"guide_name\":\"" +
         name + "\"}";
}

std::string LastGuideEvent(Launch& run) {
  auto events = run.Events("gt_guide");
  return events.empty() ? "<none>" : events.back().args.at(1);
}

engine::Transform* GuideT() { return Guide().transform(); }

// Where the guide's row puts the target, the tip and the hand.
void ExpectDrawn(Launch& run, const std::string& target, const std::string& tip, float offset, bool drag,
                 const std::string& event, int step) {
  SCOPED_TRACE("step " + std::to_string(step));
  engine::Transform* t = GuideT()->Find(target);
  ASSERT_NE(t, nullptr) << target << " is not lifted";
  EXPECT_TRUE(Shown(t->gameObject()));
  EXPECT_TRUE(Shown(Guide().maskObj));
  EXPECT_GT(t->GetSiblingIndex(), Guide().maskObj->transform()->GetSiblingIndex()) << "above the mask";
  EXPECT_EQ(Guide().tipText->text, tip);
  EXPECT_FLOAT_EQ(Guide().tipText->transform()->localPosition().y, t->localPosition().y + offset);
  EXPECT_FLOAT_EQ(Guide().tipText->transform()->localPosition().x, 0);
  EXPECT_EQ(Shown(Guide().handClick), !drag);
  EXPECT_EQ(Shown(Guide().handMerge), drag);
  if (!drag) {
    EXPECT_FLOAT_EQ(Guide().handClick->transform()->localPosition().x, t->localPosition().x);
    EXPECT_FLOAT_EQ(Guide().handClick->transform()->localPosition().y, t->localPosition().y);
  }
  EXPECT_EQ(LastGuideEvent(run), GuideEvent(run.data().CurrentLevel, step, event));
  EXPECT_EQ(run.game->PrefInt("UserGuideStep", -99), step);
}

// Steps -1 to 10: the run start, two quick buys, a merge, the double
// button, the two lists' openings, picks and closings, and the run start
// that ends the guide, each calling SetUserGuideStep; the targets of
// earlier steps go back under their parents.
TEST(UserGuide, TheTwelveStepsAsTheirOperationsAdvanceThem) {
  Launch run(InGuide(-1));
  ASSERT_TRUE(run.ok);
  game::DataCtrl& d = run.data();
  struct Row {
    int step;
    std::string target, tip;
    float offset;
    bool drag;
    std::string event;
  };
  const Row rows[] = {
      {-1, "Play", "点击这里开始游戏", 150, false, "第一次开始游戏"},
      {0, "BtnQuickBuy", "点击这里购买武器", 150, false, "第一次购买武器"},
      {1, "BtnQuickBuy", "再次购买一个武器", 150, false, "第二次购买武器"},
      {2, "MergePos1", "拖动相同武器合成高级武器", -200, true, "拖动合成高级武器"},
      {3, "BtnDouble", "恭喜获得新武器，点击这里领取", 100, false, "领取新武器"},
      {4, "Exchange", "点击这里进入角色界面", 100, false, "进入角色界面"},
      {5, "btnGuideStep", "切换新角色", 200, false, "切换角色"},
      {6, "btnClose", "新角色切换好了，点击这里返回", 150, false, "角色界面返回"},  // the shop's CharBack
      {7, "ExchangeAmmo", "点击这里进入武器界面", 100, false, "进入武器界面"},
      {8, "btnAmmoStep", "切换新武器", -200, false, "切换武器"},
      {9, "OnBtnClose", "新武器切换好了，点击这里返回", -100, false, "武器界面返回"},  // the weapon list's AmmoBack
      {10, "Play", "来一场全新的战斗吧!", 150, false, "第二次开始游戏"},
  };
  ExpectDrawn(run, "Play", rows[0].tip, rows[0].offset, false, rows[0].event, -1);

  // The first run starts: step 0 is stored and nothing more is drawn.
  const size_t events = run.Events("gt_guide").size();
  Guide().SetUserGuideStep();
  EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 0);
  EXPECT_EQ(run.Events("gt_guide").size(), events);
  // Back from a won first run, the board's start draws step 0.
  d.CurrentLevel = 2;
  Guide().StartUserGuide();
  ExpectDrawn(run, rows[1].target, rows[1].tip, rows[1].offset, false, rows[1].event, 0);

  using G = game::UserGuideCtrl;
  struct Back {
    int step;              // once this step is drawn ...
    G::Field what, parent;  // ... this target stands under its normal parent again
  };
  const Back backs[] = {{2, &G::QuickBuy, &G::QuickBuyParent},     {3, &G::MergePos1, &G::MergePosParent},
                        {3, &G::MergePos2, &G::MergePosParent},    {4, &G::GetNewChar, &G::GetNewCharParent},
                        {5, &G::Exchange, &G::ExchangeParent},     {7, &G::CharBack, &G::CharBackParent},
                        {8, &G::ExchangeAmmo, &G::ExchangeAmmoParent}, {10, &G::AmmoBack, &G::AmmoBackParent}};
  for (const Row& row : rows) {
    if (row.step < 1) continue;
    if (row.step == 4) d.MergeMaxLevel = 2;  // the merge raised the level; the double advances the guide
    Guide().SetUserGuideStep();
    ExpectDrawn(run, row.target, row.tip, row.offset, row.drag, row.event, row.step);
    if (row.step == 2) EXPECT_NE(GuideT()->Find("MergePos2"), nullptr);
    for (const Back& b : backs)
      if (b.step == row.step) EXPECT_EQ((Guide().*b.what)->parent(), (Guide().*b.parent).get()) << row.step;
    if (row.step == 5) EXPECT_TRUE(Shown(Guide().btnGuideStep));
    if (row.step == 6) EXPECT_FALSE(Shown(Guide().btnGuideStep));
    if (row.step == 8) EXPECT_TRUE(Shown(Guide().btnAmmoStep));
    if (row.step == 9) EXPECT_FALSE(Shown(Guide().btnAmmoStep));
  }

  // The run start of step 10 ends the guide for good.
  Guide().SetUserGuideStep();
  EXPECT_EQ(run.game->PrefInt("UserGuideDone"), 1);
  EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 11);
  EXPECT_TRUE(d.UserGuideDone);
  EXPECT_FALSE(Shown(Guide().maskObj));
  EXPECT_FALSE(Shown(Guide().handClick));
  EXPECT_EQ(LastGuideEvent(run), GuideEvent(2, 11, "新手强制引导结束"));
  EXPECT_NE(engine::Find(kMenuUI + "/Play"), nullptr) << "the start button back on the menu";
  // Done: nothing moves any more.
  Guide().SetUserGuideStep();
  EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 11);
}

// The board's start at a launch: the step moved back to the screen where the
// player left off, or the guide marked done for a player past it.
TEST(UserGuide, ALaunchResumesOnTheStepThatOpensTheScreenLeft) {
  struct Case {
    const char* name;
    Stored stored;
    int step;          // stored afterwards
    bool done;
    const char* lifted;  // the target on show, or nullptr
  };
  const Case cases[] = {
      {"a fresh installation", {{"UserGuideDone", 0}, {"UserGuideStep", -1}}, -1, false, "Play"},
      {"the first run lost", InGuide(0), -1, false, "Play"},
      {"the first run won", InGuide(0, 1, 2), 0, false, "BtnQuickBuy"},
      {"closed after one quick buy", InGuide(1, 1, 2), 0, false, "BtnQuickBuy"},
      {"closed at the merge", InGuide(2, 1, 2), 2, false, "MergePos1"},
      {"closed on step 5", InGuide(5, 2, 2), 4, false, "Exchange"},
      {"closed on step 6", InGuide(6, 2, 2), 4, false, "Exchange"},
      {"closed inside the weapon list", InGuide(9, 2, 2), 7, false, "ExchangeAmmo"},
      {"closed on step 8", InGuide(8, 2, 2), 7, false, "ExchangeAmmo"},
      {"closed before the second run", InGuide(10, 2, 2), 4, false, "Exchange"},
      {"updating at level 8 without the guide", InGuide(-1, 1, 8), -1, true, nullptr},
      {"merge level 3 at any step", InGuide(6, 3, 2), 6, true, nullptr},
      {"done before", {{"UserGuideDone", 1}, {"UserGuideStep", 11}}, 11, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch run(c.stored);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.game->PrefInt("UserGuideStep", -1), c.step);
    EXPECT_EQ(run.game->PrefInt("UserGuideDone"), c.done ? 1 : 0);
    EXPECT_EQ(Shown(Guide().maskObj), !c.done);
    if (c.lifted) {
      EXPECT_NE(GuideT()->Find(c.lifted), nullptr);
    } else {
      EXPECT_TRUE(run.Events("gt_guide").empty());
    }
  }
}

// A step the table has no row for at the current merge level never leaves
// the mask without a target: the resume rules apply at once, and a step they
// leave outside ends the guide, logged.
TEST(UserGuide, AStepOutsideTheTableResumesOrEnds) {
  {
    Launch run(InGuide(7, 1, 2));  // level 1 has no step 7
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.game->PrefInt("UserGuideDone"), 1);
    EXPECT_FALSE(Shown(Guide().maskObj));
    EXPECT_EQ(Launch::LogLines("has no screen to show; the guide ends"), 1);
  }
  {
    Launch run(InGuide(0, 2, 1));  // back to -1, which level 2 has not: the level's first step
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 4);
    EXPECT_NE(GuideT()->Find("Exchange"), nullptr);
  }
  {
    // Step 3 still at merge level 1 (a third quick buy took the merge's place):
    // it resumes to 4, which level 1 has not.
    Launch run(InGuide(3, 1, 2));
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.game->PrefInt("UserGuideDone"), 1);
    EXPECT_EQ(Guide().GetNewChar->parent(), Guide().GetNewCharParent.get()) << "nothing left lifted";
  }
}

// Only the lifted target can be pressed through the mask.
TEST(UserGuide, TheMaskLetsOnlyTheLiftedTargetBePressed) {
  Launch run(InGuide(0, 1, 2));
  ASSERT_TRUE(run.ok);
  game::DataCtrl& d = run.data();
  ASSERT_TRUE(Tap(run, kMenuUI + "/BtnMode1"));  // covered: fed, but nothing takes it
  EXPECT_EQ(d.CurrentMode, 0);
  ASSERT_TRUE(Tap(run, "Play"));
  EXPECT_NE(d.GameState, game::GameStatus::GAMING);
  ASSERT_TRUE(Tap(run, kBoard + "/BtnClose"));
  EXPECT_TRUE(Shown(engine::Find(kBoard)));
  ASSERT_TRUE(Tap(run, kGuide + "/BtnQuickBuy"));
  EXPECT_EQ(d.MergePosObjLists.at(1), 1);
  EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 1);
}

// The merge step lifts slots 1 and 2 with their tiles; the merge returns
// them all and lifts the new-level pop-up's double.
TEST(UserGuide, TheMergeStepLiftsTheTilesAndPutsThemBack) {
  Launch run(InGuide(2, 1, 2) + Stored{{"MergePosObj1", 1}, {"MergePosObj2", 1}});
  ASSERT_TRUE(run.ok);
  game::MergeUtils* utils = game::MergeUtils::Instance.get();
  ASSERT_NE(utils, nullptr);
  for (int slot : {1, 2}) {
    ASSERT_TRUE(utils->mergeItemLists[slot]) << slot;
    EXPECT_EQ(utils->mergeItemLists[slot]->transform()->parent(), GuideT()) << slot;
  }
  engine::Vector2 from, to;
  ASSERT_TRUE(engine::UI::ScreenCenter(engine::Find("MergePos1"), from));
  ASSERT_TRUE(engine::UI::ScreenCenter(engine::Find("MergePos2"), to));
  testsupport::Finger finger(*run.game);
  finger.Drag(from, to, 6);
  run.Frames(2);
  EXPECT_EQ(run.data().MergeMaxLevel, 2);
  EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 3);
  EXPECT_NE(GuideT()->Find("BtnDouble"), nullptr);
  EXPECT_NE(engine::Find(kBoard + "/MergePositions/MergePos1"), nullptr);
  EXPECT_NE(engine::Find(kBoard + "/MergePositions/MergePos2"), nullptr);
  for (engine::Transform* child : GuideT()->children())
    EXPECT_EQ(child->gameObject()->name.rfind("MergeItem", 0), std::string::npos) << "a tile left above the mask";
  ASSERT_TRUE(utils->mergeItemLists[2]);
  EXPECT_EQ(utils->mergeItemLists[2]->transform()->parent()->gameObject()->name, "MergeItemPool");
  // Claiming the new weapon: the double, free inside the guide, leads to the character list.
  ASSERT_TRUE(Tap(run, kGuide + "/BtnDouble"));
  run.Frames(3);
  EXPECT_EQ(run.game->PrefInt("UserGuideStep"), 4);
  EXPECT_NE(GuideT()->Find("Exchange"), nullptr);
  EXPECT_EQ(Guide().GetNewChar->parent(), Guide().GetNewCharParent.get());
}

}  // namespace
