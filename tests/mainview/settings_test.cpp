// The settings panel, the leaderboard button and the pause overlay on the
// real game scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"
#include "game/ui/UIPause.h"
#include "game/ui/UISettings.h"
#include "tests/mainview/mainview_fixture.h"

namespace {

using namespace mainview_test;

// Scene path of the panel; the tests append "/Box/..." to it to reach its rows and its back
// button.
const std::string kPanel = "Canvas/UIMenu/UISettings";

// Looks the source up by the current currBgmType on each call, so call it again after a toggle
// rather than keep an old pointer. The index must lie within audioBGMSources, since at() throws
// otherwise. The pointer is only borrowed.
engine::AudioSource* CurrentTrack(Launch& run) {
  return game::AudioCtrl::Instance->audioBGMSources.at(static_cast<size_t>(run.data().currBgmType)).get();
}

// Counts over the whole event log, not since the last tap, so each test takes a reading first and
// compares against it.
int Plays(const std::string& clip) {
  int n = 0;
  for (const engine::AudioEvent& e : engine::Audio::events())
    if (e.kind == engine::AudioEvent::Play && e.clip == clip) ++n;
  return n;
}

// The path must exist and carry an Image: neither lookup is checked for null.
std::string SpriteOf(const std::string& path) { return engine::Find(path)->GetComponent<engine::Image>()->sprite.name; }

// False also when there is no board or no effect object, so a false result proves hiding only
// after an earlier true one, as in the first test.
bool StageEffectShown() {
  game::MergeBase* board = game::MergeBase::Board();
  return board && board->particleStage && board->particleStage->activeSelf();
}

TEST(Settings, TheFirstOpeningShowsEveryFeatureOnAndTheBackButtonCloses) {
  Launch run;
  ASSERT_TRUE(run.ok);
  EXPECT_TRUE(CurrentTrack(run)->isPlaying());
  EXPECT_TRUE(StageEffectShown());
  const int clicks = Plays("sfx_SELECT");
  ASSERT_TRUE(Tap(run, kMenuUI + "/BtnSettings"));
  ASSERT_TRUE(run.Active(kPanel));
  EXPECT_EQ(Plays("sfx_SELECT"), clicks + 1);
  // The effect goes off while the panel covers the board and must be back once the panel closes.
  EXPECT_FALSE(StageEffectShown());
  const game::Localization& l = run.data().LocalizationData;
  EXPECT_EQ(TextAt(kPanel + "/Box/TitleLocal"), l.settings);
  // The row name builds the paths: "sound" gives "soundLocal" for the caption and
  // "soundOn/soundOnLocal" for the state text.
  for (const auto& [row, caption] : {std::pair<std::string, std::string>{"sound", l.sound}, {"sfx", l.sfx},
                                     {"vibrate", l.vibrate}}) {
    EXPECT_EQ(TextAt(kPanel + "/Box/" + row + "Local"), caption);
    EXPECT_EQ(TextAt(kPanel + "/Box/" + row + "On/" + row + "OnLocal"), l.on) << row;
    EXPECT_EQ(SpriteOf(kPanel + "/Box/" + row + "On"), "settings_on") << row;
  }
  EXPECT_TRUE(CurrentTrack(run)->isPlaying());
  ASSERT_TRUE(Tap(run, kPanel + "/Box/BtnBack"));
  EXPECT_FALSE(run.Active(kPanel));
  EXPECT_TRUE(StageEffectShown());
  EXPECT_EQ(Plays("sfx_SELECT"), clicks + 2);
}

// Each toggle twice: stored 1 then 0 (a flush each), its picture and caption
// follow; music stops and the track starts again from its start; the click
// sounds when effects go off, not when they come back on.
TEST(Settings, EachToggleFlipsStoresAndShows) {
  Launch run;
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(Tap(run, kMenuUI + "/BtnSettings"));
  const game::Localization& l = run.data().LocalizationData;
  struct Case {
    std::string row, key;
  };
  // The stored value means "off" for all three keys, including "vibrate", whose name lacks the
  // suffix: 1 is off, 0 is on.
  for (const Case& c : {Case{"sound", "soundOff"}, Case{"sfx", "sfxOff"}, Case{"vibrate", "vibrate"}}) {
    SCOPED_TRACE(c.row);
    const std::string toggle = kPanel + "/Box/" + c.row + "On";
    // Two presses bring a row back to on. The "vibrate" row relies on this, as its clicks are
    // heard only if the "sfx" row left effects on.
    for (int pressed = 1; pressed <= 2; ++pressed) {
      const int off = pressed == 1 ? 1 : 0;
      const int clicks = Plays("sfx_SELECT");
      const size_t saves = engine::Prefs::Store().saves();
      ASSERT_TRUE(Tap(run, toggle));
      // The default of -1 tells a key that was never written from a stored 0.
      EXPECT_EQ(run.game->PrefInt(c.key, -1), off);
      EXPECT_EQ(engine::Prefs::Store().saves(), saves + 1);
      EXPECT_EQ(TextAt(toggle + "/" + c.row + "OnLocal"), off ? l.off : l.on);
      EXPECT_EQ(SpriteOf(toggle), off ? "settings_off" : "settings_on");
      const bool clicked = Plays("sfx_SELECT") > clicks;
      // For "sfx" the first press (off = 1) must click and the second (off = 0) must not; the
      // other rows click on both presses.
      EXPECT_EQ(clicked, c.row != "sfx" || off == 1) << "pressed " << pressed;
      if (c.row == "sound") {
        engine::AudioSource* track = CurrentTrack(run);
        EXPECT_EQ(track->isPlaying(), off == 0);
        if (!off) EXPECT_LT(track->time(), 0.1f) << "from its start";
      }
    }
  }
  // The field in memory must agree with the stored 0 after the second press.
  EXPECT_EQ(run.data().Vibrate, 0);
}

// Without a merge board the panel opens and closes all the same.
TEST(Settings, WithoutABoardTheStageEffectIsLeftAlone) {
  Launch run;
  ASSERT_TRUE(run.ok);
  // Dropping the board object makes Board() return null, which the next line confirms before the
  // panel is touched.
  game::MergeUtils::Instance->mergeBaseObj = nullptr;
  ASSERT_EQ(game::MergeBase::Board(), nullptr);
  ASSERT_TRUE(Tap(run, kMenuUI + "/BtnSettings"));
  EXPECT_TRUE(run.Active(kPanel));
  ASSERT_TRUE(Tap(run, kPanel + "/Box/BtnBack"));
  EXPECT_FALSE(run.Active(kPanel));
}

TEST(Leaderboard, ComingSoonFromLevelFifteen) {
  // The level is stored before the launch, so the menu comes up already at level 15.
  Launch run(Stored{{"LevelNum_Key", 15}});
  ASSERT_TRUE(run.ok);
  const game::Localization& l = run.data().LocalizationData;
  EXPECT_EQ(TextAt(kMenuUI + "/SortBoardButton/Text"), l.leaderboard);
  const int clicks = Plays("sfx_SELECT");
  ASSERT_TRUE(Tap(run, kMenuUI + "/SortBoardButton"));
  EXPECT_EQ(TextAt(kToast), l.comingSoon);
  EXPECT_EQ(Plays("sfx_SELECT"), clicks + 1);
}

// The overlay never catches a touch; with its flag down it does nothing, with
// it set it darkens 5/255 a frame to just above 150/255 and freezes the game
// 0.85 s after the pause began.
TEST(PauseOverlay, DarkensThenFreezesAndNeverCatchesATouch) {
  Launch run;
  ASSERT_TRUE(run.ok);
  game::UIPause* pause = game::UIPause::Instance.get();
  ASSERT_NE(pause, nullptr);
  const game::Localization& l = run.data().LocalizationData;
  EXPECT_EQ(pause->pauseLocal->text, l.gamePause);
  EXPECT_EQ(pause->continueLocal->text, l.clickContinue);
  engine::Vector2 at;
  ASSERT_TRUE(engine::UI::ScreenCenter(engine::Find(kMenuUI + "/BtnSettings"), at));
  // The raycast must name the button; an overlay that took touches would be hit in its place.
  EXPECT_EQ(engine::UI::Raycast(at)->name, "BtnSettings") << "through the full-screen overlay";
  run.Frames(10);
  EXPECT_FLOAT_EQ(pause->pauseMask->color.a, 0);

  // The 0.85 s delay counts from pauseTime, so it is set to the current time before the flag goes
  // up.
  pause->pauseTime = engine::Time::time();
  pause->isPause = true;
  float before = pause->pauseMask->color.a;
  int frames = 0;
  // The loop ends when the game freezes; the cap of 120 frames keeps it from running forever if
  // that never happens.
  while (engine::Time::timeScale() > 0 && frames < 120) {
    run.Frames(1);
    ++frames;
    const float a = pause->pauseMask->color.a;
    // The step depends on the alpha before the frame: at 150/255 one more step is taken, giving
    // 155/255, and from then on the alpha must hold. From 0 that takes 31 frames, well before the
    // freeze.
    if (before <= game::UIPause::kMaskDark) {
      EXPECT_NEAR(a - before, 5.0f / 255.0f, 1e-5f) << frames;
    } else if (engine::Time::timeScale() > 0) {
      EXPECT_FLOAT_EQ(a, before) << frames;
    }
    before = a;
  }
  EXPECT_NEAR(pause->pauseMask->color.a, 155.0f / 255.0f, 1e-4f);
  // At 60 frames a second 0.85 s is 51 frames; one frame of slack is allowed on either side.
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 52);
  EXPECT_TRUE(pause->pauseObj->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const float frozen = engine::Time::time();
  run.Frames(5);
  // Frames still run while frozen, but game time must not move at all, hence the exact comparison.
  EXPECT_EQ(engine::Time::time(), frozen);
  ASSERT_TRUE(engine::UI::ScreenCenter(engine::Find(kMenuUI + "/BtnSettings"), at));
  EXPECT_EQ(engine::UI::Raycast(at)->name, "BtnSettings");
  // The time scale is global, so it is put back to 1 before the test ends.
  engine::Time::SetTimeScale(1);
}

}  // namespace
