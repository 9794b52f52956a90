// The menu's way into a run: the start button's variant by mode and next
// level, its caption, a press of each variant, and the debug level.
#include <gtest/gtest.h>

#include "engine/ui_widgets.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/UserDataManager.h"
#include "game/run/InitData.h"
#include "game/ui/UIMenu.h"
#include "tests/runctl/runctl_fixture.h"

namespace {

using runctl_test::Launch;
using runctl_test::Stored;

// Looks the menu up anew on each call, because every Launch loads the scene again and a pointer
// kept from an earlier launch would dangle. Call it only while a Launch is alive.
game::UIMenu* Menu() { return game::UtilsCtrl::Instance->uiMenuObj->GetComponent<game::UIMenu>(); }

// The first level number whose stage row has `type`.
int LevelOfType(int type) {
  const auto& rows = game::InitData::stageData->StageList;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].type == type) return static_cast<int>(i) + 1;
  // Levels count from 1, so 0 can mean "no such row"; the caller asserts on it before storing a
  // level.
  return 0;
}

// Reads each button's own active flag, not its parents'. Comparing the whole list with a
// one-element vector checks both that the right variant is on and that the others are off.
std::vector<std::string> ShownVariants() {
  std::vector<std::string> shown;
  for (const auto& b : Menu()->modeBtns)
    if (b->activeSelf()) shown.push_back(b->name);
  return shown;
}

// The caption is the Text on the variant's second child. A name that matches no button gives an
// empty string, which then fails the comparison.
std::string Caption(const std::string& variant) {
  for (const auto& b : Menu()->modeBtns)
    if (b->name == variant) return b->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text;
  return "";
}

TEST(StartButton, TheVariantFollowsTheNextLevelsKindAndStartsTheRun) {
  struct Case {
    int type;
    std::string variant;
  };
  // Types 1 and 3 share the plain button, while 2 and 4 have their own.
  for (const Case& c : {Case{1, "Play"}, Case{3, "Play"}, Case{2, "RewardLevel"}, Case{4, "BossLevel"}}) {
    int level = 0;
    {
      // The probe only supplies the loaded stage table. Its inner scope destroys that game before
      // the real launch builds another.
      Launch probe;
      ASSERT_TRUE(probe.ok);
      level = LevelOfType(c.type);
    }
    ASSERT_GT(level, 0) << "no stage of type " << c.type;
    Launch run(Stored{{"currentLevel", level}});
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(ShownVariants(), std::vector<std::string>{c.variant}) << "type " << c.type;
    const game::Localization& l = run.data().LocalizationData;
    EXPECT_EQ(Caption(c.variant), c.type == 2 ? l.rewardLevel : c.type == 4 ? l.bossLevel : l.modeLevel);
    ASSERT_TRUE(run.TapStart(c.variant));
    run.Frames(1);
    EXPECT_EQ(run.data().GameState, game::GameStatus::GAMING);
    EXPECT_EQ(run.Events("gt_start_play").size(), 1u);
    EXPECT_FALSE(run.Active("Canvas/UIMenu/MenuUI"));
  }
}

TEST(StartButton, ExtraModesShowTheirOwnVariant) {
  Launch run;
  ASSERT_TRUE(run.ok);
  const game::Localization& l = run.data().LocalizationData;
  // The launch has already turned one variant on, so all are cleared first; what is shown
  // afterwards comes from ShowModeButton alone.
  for (auto& b : Menu()->modeBtns) b->SetActive(false);
  run.data().CurrentMode = 2;
  Menu()->ShowModeButton();
  EXPECT_EQ(ShownVariants(), std::vector<std::string>{"SuperMode"});
  EXPECT_EQ(Caption("SuperMode"), l.modeSuper);
  for (auto& b : Menu()->modeBtns) b->SetActive(false);
  run.data().CurrentMode = 1;
  Menu()->ShowModeButton();
  EXPECT_EQ(ShownVariants(), std::vector<std::string>{"DarkMode"});
  EXPECT_EQ(Caption("DarkMode"), l.modeEndless);
  for (auto& b : Menu()->modeBtns) b->SetActive(false);
  // A mode without a button of its own turns nothing on.
  run.data().CurrentMode = 5;
  Menu()->ShowModeButton();
  EXPECT_TRUE(ShownVariants().empty());
}

TEST(StartButton, ALevelPastTheStageListStillOffersTheLastRowsButton) {
  Launch run(Stored{{"currentLevel", 5000}});
  ASSERT_TRUE(run.ok);
  const game::StageModle& last = game::InitData::stageData->StageList.back();
  const std::string want = last.type == 2 ? "RewardLevel" : last.type == 4 ? "BossLevel" : "Play";
  EXPECT_EQ(ShownVariants(), std::vector<std::string>{want});
  // Only a lower bound, as the clamp may be logged at more than one lookup.
  EXPECT_GT(Launch::LogLines("level 5000 is outside 1.."), 0);
}

TEST(DebugLevel, TheMenusInputBecomesTheOverrideAtANormalStart) {
  struct Case {
    std::string text;
    int level;
  };
  // Empty text and text that does not start as a number give 0, while blanks around a number are
  // ignored.
  for (const Case& c : {Case{"12", 12}, Case{"", 0}, Case{"x3", 0}, Case{" 7 ", 7}}) {
    Launch run;
    ASSERT_TRUE(run.ok);
    // The 99 is a marker: without it, the two cases that expect 0 could pass even if the start
    // never wrote the value.
    game::UserDataManager::Instance().DebugLevel = 99;
    engine::GameObject* input = engine::CreateGameObject("DebugLevel");
    auto* field = input->AddComponent<engine::InputField>();
    field->SetText(c.text);
    Menu()->DebugLevel = field;
    ASSERT_TRUE(run.TapStart());
    EXPECT_EQ(game::UserDataManager::Instance().DebugLevel, c.level) << '"' << c.text << '"';
  }
}

}  // namespace
