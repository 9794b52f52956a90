// The pre-run guides on stored states: the level tips in order, the dark
// guide's steps, the wingman choice and its videos, and the hint widget.
#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "engine/ui_widgets.h"
#include "game/core/sdk/ADManager.h"
#include "game/run/GameManager.h"
#include "game/ui/FingerMove.h"
#include "game/ui/UIGuideLevel.h"
#include "game/weapons/WingWanManager.h"
#include "tests/menu/menu_fixture.h"

namespace {

using menu_test::kDarkGuide;
using menu_test::kLevelGuide;
using menu_test::kMenuUI;
using menu_test::kWingmen;
using menu_test::Launch;
using menu_test::Stored;
using menu_test::Tap;

const std::string kTip = kLevelGuide + "/Steps/Step0/TipImage";

bool Started(Launch& run) { return run.board()->isInputStartGame; }

// Switches the menu to `mode` (1 dark, 2 super) and lets the look settle.
void Mode(Launch& run, int mode) {
  ASSERT_TRUE(Tap(run, kMenuUI + "/BtnMode" + std::to_string(mode)));
  run.Seconds(1.5f);
}

const char* Variant(int mode) { return mode == 1 ? "DarkMode" : mode == 2 ? "SuperMode" : "Play"; }

// Tip k at level k + 1 once tips 0..k-1 are consumed; an empty entry (3) is
// consumed without a picture; a missed tip stays missed; tips are for the
// normal mode; from level 6 on the wingman choice comes instead of the run.
TEST(LevelGuide, TipsComeInOrderEachOnce) {
  struct Case {
    const char* name;
    int mode, level, count;
    bool tip;
    int countAtStart;  // stored "levelGuideCount" once the start button was pressed
    bool panel;
  };
  for (const Case& c : {Case{"level 1, tip 0", 0, 1, 0, true, 0, false},
                        Case{"level 3, tip 0 missed", 0, 3, 0, false, 0, false},
                        Case{"level 4, the empty entry", 0, 4, 3, false, 4, false},
                        Case{"level 5, tip 4", 0, 5, 4, true, 4, false},
                        Case{"level 7, past the tips", 0, 7, 5, false, 5, true},
                        Case{"super level 1", 2, 1, 0, false, 0, false},
                        Case{"super level 6", 2, 6, 0, false, 0, true}}) {
    SCOPED_TRACE(c.name);
    Launch run(Stored{{"LevelNum_Key", c.level}, {"levelGuideCount", c.count}, {"PassSkillGuide", 1}});
    ASSERT_TRUE(run.ok);
    if (c.mode) Mode(run, c.mode);
    ASSERT_TRUE(Tap(run, Variant(c.mode)));
    EXPECT_EQ(run.Active(kLevelGuide), c.tip);
    EXPECT_EQ(run.game->PrefInt("levelGuideCount"), c.countAtStart);
    EXPECT_EQ(run.Active(kWingmen), c.panel);
    EXPECT_EQ(Started(run), !c.tip && !c.panel);
    if (!c.tip) {
      EXPECT_TRUE(run.Events("gt_guide").empty());
      continue;
    }
    auto guides = run.Events("gt_guide");
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0].args[1], "{\"lev\":\"" + std::to_string(c.level) +
                                     "\",\"guide_id\":\"0\",\"guide_name\":\"关卡模式引导点击继续 提示" +
                                     std::to_string(c.count) + "\"}");
    EXPECT_EQ(engine::Find(kTip)->GetComponent<engine::Image>()->sprite.name, "guide_tip_" + std::to_string(c.count));
    EXPECT_FALSE(run.Active(kLevelGuide + "/Steps/Step0/TipImageIos"));
    EXPECT_FALSE(run.board()->isCommonLvGuideOver);
    const game::Localization& l = run.data().LocalizationData;
    EXPECT_EQ(menu_test::TextAt(kLevelGuide + "/Steps/Step0/Step1Text"), l.levelStep1);
    EXPECT_EQ(menu_test::TextAt(kLevelGuide + "/Steps/Step0/ContinueText"), l.clickContinue);
    ASSERT_TRUE(Tap(run, kLevelGuide + "/OnBtnNext"));
    EXPECT_FALSE(run.Active(kLevelGuide));
    EXPECT_EQ(run.game->PrefInt("levelGuideCount"), c.count + 1);
    EXPECT_TRUE(run.board()->isCommonLvGuideOver);
    EXPECT_TRUE(Started(run));
    EXPECT_EQ(run.Events("gt_start_play").size(), 1u);
    // The hidden overlay's button is gone; a stale call counts nothing more.
    run.gm()->GetComponent<game::UIGuideLevel>()->OnBtnNext();
    EXPECT_EQ(run.game->PrefInt("levelGuideCount"), c.count + 1);
  }
}

// The level-2 tip ends by starting the skill tutorial while it is pending.
TEST(LevelGuide, TheLevelTwoTipLeadsToThePendingSkillTutorial) {
  for (int passed : {0, 1}) {
    Launch run(Stored{{"LevelNum_Key", 2}, {"levelGuideCount", 1}, {"PassSkillGuide", passed}});
    ASSERT_TRUE(run.ok);
    ASSERT_TRUE(run.TapStart());
    ASSERT_TRUE(run.Active(kLevelGuide));
    ASSERT_TRUE(Tap(run, kLevelGuide + "/OnBtnNext"));
    run.Seconds(0.9f);
    EXPECT_EQ(Launch::LogLines("skill tutorial of level 2 is due"), 0);
    run.Seconds(0.2f);
    EXPECT_EQ(Launch::LogLines("skill tutorial of level 2 is due"), passed ? 0 : 1) << passed;
  }
}

// The dark guide: once per installation, one event per step; the dark run
// waits for its end; later dark runs go straight on (the choice from level 6).
TEST(DarkGuide, ThreeStepsOncePerInstallationThenStraightOn) {
  Launch run;
  ASSERT_TRUE(run.ok);
  Mode(run, 1);
  ASSERT_TRUE(Tap(run, "DarkMode"));
  const game::Localization& l = run.data().LocalizationData;
  const std::string captions[] = {l.endlessStep1, l.endlessStep2, l.endlessStep3};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    const std::string path = kDarkGuide + "/Steps/Step" + std::to_string(step);
    EXPECT_TRUE(run.Active(path));
    EXPECT_EQ(menu_test::TextAt(path + "/Step" + std::to_string(step + 1) + "Text"), captions[step]);
    auto guides = run.Events("gt_guide");
    ASSERT_EQ(guides.size(), static_cast<size_t>(step + 1));
    EXPECT_EQ(guides.back().args[1],
              "{\"lev\":\"1\",\"guide_id\":\"" + std::to_string(step) + "\",\"guide_name\":\"黑夜模式引导点击继续\"}");
    EXPECT_EQ(run.game->PrefInt("endlessGuide"), 0);
    EXPECT_FALSE(run.board()->isGuideOver);
    EXPECT_FALSE(Started(run));
    ASSERT_TRUE(Tap(run, kDarkGuide + "/OnBtnNext"));
  }
  EXPECT_EQ(run.game->PrefInt("endlessGuide"), 1);
  EXPECT_FALSE(run.Active(kDarkGuide));
  EXPECT_TRUE(run.board()->isGuideOver);
  EXPECT_TRUE(Started(run));

  // Guide done, level 6: the choice opens; its close starts the dark run.
  Launch later(Stored{{"endlessGuide", 1}, {"LevelNum_Key", 6}});
  ASSERT_TRUE(later.ok);
  Mode(later, 1);
  ASSERT_TRUE(Tap(later, "DarkMode"));
  EXPECT_FALSE(later.Active(kDarkGuide));
  EXPECT_TRUE(later.Events("gt_guide").empty());
  ASSERT_TRUE(later.Active(kWingmen));
  EXPECT_FALSE(Started(later));
  ASSERT_TRUE(Tap(later, kWingmen + "/Close"));
  EXPECT_TRUE(Started(later));
  EXPECT_EQ(later.gm()->LevelType(), game::LevelType::Endless);
}

// ---- the wingman choice -------------------------------------------------------------

struct Choice {
  Launch run;
  explicit Choice(const std::string& video, float delay = 0)
      : run(Stored{{"LevelNum_Key", 6}, {"UserGuideDone", 1}}, Options(video, delay)) {}
  static testsupport::TestGameOptions Options(const std::string& video, float delay) {
    testsupport::TestGameOptions o;
    o.video = video;
    o.videoDelay = delay;
    return o;
  }
  // The start with the panel open.
  bool Open() { return run.ok && Tap(run, "Play") && run.Active(kWingmen) && !Started(run); }
  bool Over() {
    return run.game->RunUntil([this] { return !run.Active(kWingmen) && !game::ADManager::Instance().IsPlayingAD; },
                              5);
  }
  std::vector<std::string> Videos() const {
    std::vector<std::string> codes;
    for (const auto& c : run.game->SdkCalls("ShowRewardAd")) codes.push_back(c.args.at(0));
    return codes;
  }
  bool Hudun() const { return game::WingWanManager::_instance->WingManHudun->activeSelf(); }
};

std::string AdPayload(const char* position) {
  return std::string("{\"lev\":\"6\",\"ad_type\":\"激励视频\",\"ad_position\":\"") + position +
         "\",\"ad_reason\":\"游戏中界面\",\"ad_reasonid\":\"6\"}";
}

TEST(WingmanChoice, AWatchedVideoSpawnsItsWingmanAndStartsOnce) {
  struct Case {
    const char* button;
    std::string code;
    const char* position;
    bool pair;
  };
  for (const Case& c : {Case{"BtnUse_left", "126", "使用第一种僚机", true},
                        Case{"BtnUse_Right", "127", "使用第二种僚机", false}}) {
    SCOPED_TRACE(c.button);
    Choice choice("reward");
    ASSERT_TRUE(choice.Open());
    Launch& run = choice.run;
    ASSERT_TRUE(Tap(run, kWingmen + "/" + c.button));
    ASSERT_TRUE(choice.Over());
    EXPECT_EQ(choice.Videos(), std::vector<std::string>{c.code});
    for (const char* event : {"gt_ad_request", "gt_ad_show", "gt_ad_send"}) {
      auto sent = run.Events(event);
      ASSERT_EQ(sent.size(), 1u) << event;
      EXPECT_EQ(sent[0].args[1], AdPayload(c.position)) << event;
    }
    EXPECT_TRUE(choice.Hudun());
    game::GameManager* gm = run.gm();
    ASSERT_TRUE(gm->LJman_One);
    EXPECT_EQ(static_cast<bool>(gm->LJman_Two), c.pair);
    EXPECT_EQ(gm->RedSufaceManNum, c.pair ? gm->randomWanManNum_Left : gm->randomWanManNum_Right);
    EXPECT_TRUE(run.gm()->GetComponent<game::UIGuideLevel>()->isRewrad);
    EXPECT_TRUE(Started(run));
    EXPECT_EQ(run.Events("gt_start_play").size(), 1u);
  }
}

// Every way out without a watched video starts the run without a wingman:
// a video closed early, a failed one, the close button (no video asked).
TEST(WingmanChoice, EveryOtherWayOutStartsWithoutAWingman) {
  struct Case {
    const char* name;
    std::string video;
    std::string button;
    size_t videos;
  };
  for (const Case& c : {Case{"closed early", "close", "BtnUse_left", 1}, Case{"failed", "fail", "BtnUse_Right", 1},
                        Case{"close button", "reward", "Close", 0}}) {
    SCOPED_TRACE(c.name);
    Choice choice(c.video);
    ASSERT_TRUE(choice.Open());
    ASSERT_TRUE(Tap(choice.run, kWingmen + "/" + c.button));
    ASSERT_TRUE(choice.Over());
    choice.run.Seconds(0.5f);
    EXPECT_EQ(choice.Videos().size(), c.videos);
    EXPECT_FALSE(choice.run.gm()->LJman_One);
    EXPECT_FALSE(choice.Hudun());
    EXPECT_TRUE(Started(choice.run));
    EXPECT_EQ(choice.run.Events("gt_start_play").size(), 1u);
  }
}

// The buttons stay usable while a video is pending: the close button ends
// the choice at once and the late video grants nothing; a second offer
// replaces the pending one and decides alone.
TEST(WingmanChoice, OneChoiceWhileAVideoIsPending) {
  {
    Choice choice("reward", /*delay=*/3);
    ASSERT_TRUE(choice.Open());
    Launch& run = choice.run;
    ASSERT_TRUE(Tap(run, kWingmen + "/BtnUse_left"));
    run.Seconds(0.5f);
    ASSERT_TRUE(run.Active(kWingmen)) << "the video is still on";
    ASSERT_TRUE(Tap(run, kWingmen + "/Close"));
    EXPECT_FALSE(run.Active(kWingmen));
    EXPECT_TRUE(Started(run));
    run.Seconds(4);  // the video ends, rewarded, after the way out
    EXPECT_EQ(run.Events("gt_ad_send").size(), 1u);
    EXPECT_FALSE(run.gm()->LJman_One);
    EXPECT_FALSE(choice.Hudun());
    EXPECT_EQ(run.Events("gt_start_play").size(), 1u);
  }
  {
    Choice choice("reward", /*delay=*/3);
    ASSERT_TRUE(choice.Open());
    Launch& run = choice.run;
    ASSERT_TRUE(Tap(run, kWingmen + "/BtnUse_left"));
    run.Seconds(0.5f);
    ASSERT_TRUE(Tap(run, kWingmen + "/BtnUse_Right"));
    ASSERT_TRUE(run.game->RunUntil([&run] { return !run.Active(kWingmen); }, 6));
    run.Seconds(1);
    EXPECT_EQ(choice.Videos(), (std::vector<std::string>{"126", "127"}));
    game::GameManager* gm = run.gm();
    ASSERT_TRUE(gm->LJman_One);
    EXPECT_FALSE(gm->LJman_Two) << "the circling wingman alone";
    EXPECT_EQ(gm->RedSufaceManNum, gm->randomWanManNum_Right);
    EXPECT_EQ(run.Events("gt_start_play").size(), 1u);
  }
}

// ---- the hint widget ---------------------------------------------------------------

TEST(FingerMove, TheFingerRestsInItsBandAndTheTextPulses) {
  Launch run;
  ASSERT_TRUE(run.ok);
  auto hint = [](game::SkillGuideType type, float y) {
    engine::GameObject* go = engine::CreateGameObject("Hint");
    go->transform()->SetLocalPosition({0, y, 0});
    if (type == game::SkillGuideType::text) go->AddComponent<engine::Text>();
    go->AddComponent<game::FingerMove>()->type = type;
    return go;
  };
  // The text's pulse starts on its first frame: out over a second, in over the next.
  engine::GameObject* text = hint(game::SkillGuideType::text, 0);
  auto alpha = [text] { return text->GetComponent<engine::Text>()->color.a; };
  run.Frames(1);
  run.Seconds(0.5f);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  run.Seconds(0.5f);
  EXPECT_NEAR(alpha(), 0.0f, 0.02f);
  run.Seconds(0.5f);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);
  run.Seconds(0.5f);
  EXPECT_NEAR(alpha(), 1.0f, 0.02f);
  run.Seconds(0.5f);
  EXPECT_NEAR(alpha(), 0.5f, 0.05f);

  // The finger drifts a tenth a frame into -50..20 and rests there.
  engine::GameObject* high = hint(game::SkillGuideType::finger, 100);
  engine::GameObject* low = hint(game::SkillGuideType::finger, -80);
  engine::GameObject* still = hint(game::SkillGuideType::finger, 0);
  run.Frames(1);
  EXPECT_NEAR(high->transform()->localPosition().y, 99.9f, 1e-3f);
  EXPECT_NEAR(low->transform()->localPosition().y, -79.9f, 1e-3f);
  run.Frames(900);
  EXPECT_GT(high->transform()->localPosition().y, 19.85f);
  EXPECT_LE(high->transform()->localPosition().y, 20.0f);
  EXPECT_LT(low->transform()->localPosition().y, -49.85f);
  EXPECT_GE(low->transform()->localPosition().y, -50.0f);
  EXPECT_EQ(still->transform()->localPosition().y, 0.0f);
}

}  // namespace
