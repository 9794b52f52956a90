// The main menu: its creation steps on stored states, the start button's one
// variant, the mode buttons, the score panel, the logo, the A/B label, the
// debug level, the first-game gift and the character of level 2.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/UserDataManager.h"
#include "game/meta/RedDotTips.h"
#include "game/run/InitData.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::kMenuUI;
using menu_test::Launch;
using menu_test::Menu;
using menu_test::ShownVariants;
using menu_test::Stored;
using menu_test::Tap;
using menu_test::TextAt;

// The first level number whose stage row has `type` (0 when none).
int LevelOfType(int type) {
  const auto& rows = game::InitData::stageData->StageList;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].type == type) return static_cast<int>(i) + 1;
  return 0;
}

std::string Caption(const std::string& variant) { return TextAt(kMenuUI + "/" + variant + "/Text"); }

TEST(MenuStart, TheStateTheMusicAndTheDotsBeforeAnyPopUp) {
  Launch run(Stored{{"UserGuideDone", 0}, {"UserGuideStep", -1}});  // a fresh player
  ASSERT_TRUE(run.ok);
  game::DataCtrl& d = run.data();
  EXPECT_EQ(d.GameState, game::GameStatus::MENU);
  EXPECT_EQ(d.currUIType, game::UIType::MENU);
  // GetRandomBGM draws a menu track (2 up to the sources less 38) and it plays.
  auto* audio = game::AudioCtrl::Instance.get();
  ASSERT_NE(audio, nullptr);
  const int n = static_cast<int>(audio->audioBGMSources.size());
  ASSERT_GE(n, 40);
  const int track = static_cast<int>(d.currBgmType);
  EXPECT_GE(track, 2);
  EXPECT_LE(track, n - 38);
  EXPECT_TRUE(audio->audioBGMSources[track]->isPlaying());
  // A fresh player is in the new-user guide: only the dots refresh.
  ASSERT_NE(game::RedDotTips::Instance.get(), nullptr);
  EXPECT_EQ(game::RedDotTips::Instance->dailyRefreshCount, 1);
  EXPECT_FALSE(run.Active("Canvas/UIMenu/UIOffline"));
  EXPECT_EQ(Launch::LogLines("CheckDropList"), 0);
}

TEST(StartButton, OneVariantByTheNextLevelsKind) {
  struct Case {
    int type;
    std::string variant;
  };
  for (const Case& c : {Case{1, "Play"}, Case{3, "Play"}, Case{2, "RewardLevel"}, Case{4, "BossLevel"}}) {
    int level = 0;
    {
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
    EXPECT_FALSE(run.Active(kMenuUI));
  }
}

TEST(StartButton, ANormalMenuAlwaysHasTheNormalButtonWhereTheListHasNoKind) {
  for (int level : {5000, 0, -3}) {
    Launch run(Stored{{"currentLevel", level}});
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(ShownVariants(), std::vector<std::string>{"Play"}) << "level " << level;
    EXPECT_EQ(Launch::LogLines("is outside the stage list"), 1) << level;
    ASSERT_TRUE(run.TapStart());
    EXPECT_EQ(run.Events("gt_start_play").size(), 1u) << level;
  }
  // A row of a kind without a variant (5).
  Launch run(Stored{{"currentLevel", 1}});
  ASSERT_TRUE(run.ok);
  game::InitData::stageData->StageList[0].type = 5;
  Menu()->ShowModeButton();
  EXPECT_EQ(ShownVariants(), std::vector<std::string>{"Play"});
  EXPECT_EQ(Launch::LogLines("has stage type 5"), 1);
}

// The mode buttons through the hit test: each stores the mode and leaves only
// its own variant and score block; the next launch opens in normal mode.
TEST(ModeButtons, EachModeLeavesOnlyItsVariantAndScores) {
  Launch run(Stored{{"SumPassLVrecord", 120}, {"PassLVrecord", 30}, {"bestDistance", 450},
                    {"bestDistanceSuper", 900}});
  ASSERT_TRUE(run.ok);
  const game::Localization& l = run.data().LocalizationData;
  EXPECT_EQ(TextAt(kMenuUI + "/LevelInfo/BestScoreText"), l.bestScore + "120");
  EXPECT_EQ(TextAt(kMenuUI + "/LevelInfo/CurrScoreText"), l.score + "30");
  struct Case {
    int mode;
    std::string variant, caption, best;  // best: the dark or super block's text, empty for the normal block
  };
  for (const Case& c : {Case{1, "DarkMode", l.modeEndless, l.modeEndless + "\n" + l.bestDistance + "450M"},
                        Case{2, "SuperMode", l.modeSuper, l.modeSuper + "\n" + l.bestScore + "900"},
                        Case{0, "Play", l.modeLevel, ""}, Case{1, "DarkMode", l.modeEndless, ""}}) {
    ASSERT_TRUE(Tap(run, kMenuUI + "/BtnMode" + std::to_string(c.mode))) << c.mode;
    EXPECT_EQ(run.data().CurrentMode, c.mode);
    EXPECT_EQ(run.game->PrefInt("currentMode", -1), c.mode);
    EXPECT_EQ(Menu()->currMode, c.mode);
    EXPECT_EQ(ShownVariants(), std::vector<std::string>{c.variant}) << c.mode;
    EXPECT_EQ(Caption(c.variant), c.caption);
    EXPECT_EQ(run.Active(kMenuUI + "/LevelInfo"), c.mode == 0);
    EXPECT_EQ(run.Active(kMenuUI + "/BestObj"), c.mode != 0);
    if (!c.best.empty()) EXPECT_EQ(TextAt(kMenuUI + "/BestObj/BestDisText"), c.best);
  }
  run.Seconds(1.5f);
  EXPECT_TRUE(run.Active("EndLessManager")) << "the run controller follows the mode";
  // The dark variant starts a dark run.
  ASSERT_TRUE(run.TapStart("DarkMode"));
  EXPECT_EQ(run.data().GameState, game::GameStatus::GAMING);
  EXPECT_EQ(run.gm()->LevelType(), game::LevelType::Endless);

  run.game->Relaunch();
  ASSERT_TRUE(run.game->world().LoadSceneNow(0) && run.game->RunUntilScene(2, 20));
  run.Frames(2);
  EXPECT_EQ(run.data().CurrentMode, 0) << "every load of the game scene opens in normal mode";
  EXPECT_EQ(ShownVariants(), std::vector<std::string>{"Play"});
}

TEST(ModeButtons, AnotherValueIsOnlyRemembered) {
  Launch run;
  ASSERT_TRUE(run.ok);
  game::AudioCtrl* audio = game::AudioCtrl::Instance.get();
  engine::AudioSource* click = audio->audioSFXSources[static_cast<int>(game::AudioSFXType::SELECT)].get();
  ASSERT_FALSE(click->isPlaying());
  const size_t saves = engine::Prefs::Store().saves();
  Menu()->BtnMode(3);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(Menu()->currMode, 3);
  EXPECT_EQ(run.data().CurrentMode, 0);
  EXPECT_FALSE(run.game->HasPref("currentMode"));
  EXPECT_EQ(engine::Prefs::Store().saves(), saves);
  EXPECT_EQ(ShownVariants(), std::vector<std::string>{"Play"});
}

TEST(MenuLabels, TheLogoFollowsTheSystemLanguage) {
  for (const std::string language : {"zh-CN", "en-US", "zh-TW"}) {
    testsupport::TestGameOptions o;
    o.language = language;
    Launch run({}, o);
    ASSERT_TRUE(run.ok);
    const bool chinese = language == "zh-CN";
    EXPECT_EQ(run.Active(kMenuUI + "/LogoCn"), chinese) << language;
    EXPECT_EQ(run.Active(kMenuUI + "/LogoEn"), !chinese) << language;
  }
}

TEST(MenuLabels, TheABLabelShowsTheThreeVersions) {
  struct Case {
    std::string config, label;
  };
  for (const Case& c : {Case{"non", "A/B -1 -1 -1"},
                        Case{R"({"stagelistversion":"1","endlesslistversion":"2","adconfig":"3"})", "A/B 1 2 3"},
                        Case{R"({"adconfig":"7"})", "A/B -1 -1 7"}}) {
    testsupport::TestGameOptions o;
    o.abConfig = c.config;
    Launch run({}, o);
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(TextAt(kMenuUI + "/ABVersionText"), c.label) << c.config;
  }
}

// The scene's DebugLevel input as a tester types it: a level of the stage
// list becomes the override at a normal start; anything else counts as empty.
TEST(DebugLevel, OnlyALevelOfTheStageListOverrides) {
  Launch run;
  ASSERT_TRUE(run.ok);
  const int rows = static_cast<int>(game::InitData::stageData->StageList.size());
  struct Case {
    std::string text;
    int level;
  };
  for (const Case& c : {Case{"12", 12}, Case{"", 0}, Case{" 7 ", 7}, Case{"1", 1}, Case{std::to_string(rows), rows},
                        Case{std::to_string(rows + 1), 0}, Case{"0", 0}, Case{"-4", 0}, Case{"x3", 0},
                        Case{"3x", 0}, Case{"99999999999", 0}, Case{"2.5", 0}}) {
    game::UserDataManager::Instance().DebugLevel = 99;
    Menu()->DebugLevel->SetText(c.text);
    Menu()->GetDebugLevel();
    EXPECT_EQ(game::UserDataManager::Instance().DebugLevel, c.level) << '"' << c.text << '"';
  }
  // At a normal start the run controller copies it.
  Menu()->DebugLevel->SetText("12");
  game::UserDataManager::Instance().DebugLevel = 0;
  ASSERT_TRUE(run.TapStart());
  EXPECT_EQ(game::UserDataManager::Instance().DebugLevel, 12);
}

TEST(LevelTwoCharacter, UnlockedOnTheFirstMenuOfLevelTwoOnly) {
  for (int level : {1, 2, 3}) {
    Launch run(Stored{{"currentLevel", level}});
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.data().GetCharacterNewLocked(game::UIMenu::kGiftCharacter), level != 2) << level;
    EXPECT_EQ(run.game->PrefInt("characterStateNew49"), level == 2 ? 1 : 0) << level;
  }
}

}  // namespace
