// The scene looks: the presets, the one-second transitions of fog, light,
// camera background and first board at a change of mode, a change in the
// middle of a transition, the managers of each mode, and the mode reset of
// every load of the game scene.
#include <gtest/gtest.h>

#include "engine/render.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/InitData.h"
#include "tests/runctl/runctl_fixture.h"

namespace {

using engine::Color;
using engine::RenderSettings;
using game::GameDefaultDataManager;
using runctl_test::Launch;
using runctl_test::Stored;

// Alpha is not compared. The tolerance is far below one byte step (1/255, about 0.0039), so a
// channel that is off by one still fails.
void ExpectColor(const Color& got, const Color& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
}

// Turns byte channels into the engine's 0 to 1 range, with alpha fixed at 1: 88 becomes about
// 0.345.
constexpr Color Byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// After a change of look and one second (plus the frame that starts the tweens).
void SettleLook(Launch& run) { run.Frames(62); }

// The tests fill this by position, so the order of the fields must match their brace lists; the
// two floats are easily swapped unnoticed.
struct Look {
  Color background, fog;
  float fogStart, fogEnd;
  bool lightOn;
  std::string board;  // the first board's material
};

// Compares the live camera, render settings, light and first board with the look, so a transition
// must have settled first. The light's intensity follows from lightOn: 1 when on, 0 when off.
void ExpectLook(Launch& run, const Look& look) {
  game::GameManager* gm = run.gm();
  ExpectColor(gm->cameras->backgroundColor, look.background, "camera background");
  ExpectColor(RenderSettings::fogColor(), look.fog, "fog colour");
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), look.fogStart);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), look.fogEnd);
  EXPECT_EQ(gm->LightDefault->enabled(), look.lightOn);
  EXPECT_FLOAT_EQ(gm->LightDefault->intensity, look.lightOn ? 1.0f : 0.0f);
  const engine::Material* board = gm->FirstBoad->GetComponent<engine::Renderer>()->sharedMaterial();
  // A fatal check in a helper leaves only the helper: it prevents the null dereference below, but
  // the calling test goes on.
  ASSERT_TRUE(board) << "the first board has no material";
  EXPECT_EQ(board->resourcePath(), look.board);
}

TEST(Presets, HoldTheElevenLooksAndTheNight) {
  Launch run;
  const GameDefaultDataManager& m = GameDefaultDataManager::Instance();
  // Fatal, because the entries at 9 and 10 are indexed below.
  ASSERT_EQ(m.SceneEnvData.size(), 11u);
  const game::SceneEnvironment& first = m.SceneEnvData[0];
  ExpectColor(first.BackGroundColor, Byte(88, 234, 251), "0 background");
  EXPECT_EQ(first.FogStart, 200);
  EXPECT_EQ(first.FogEnd, 800);
  EXPECT_EQ(first.visionID, -1);
  EXPECT_FLOAT_EQ(first.hightNum, -176);
  const game::SceneEnvironment& ninth = m.SceneEnvData[9];
  EXPECT_EQ(ninth.Mrotate, engine::Vector3(0, 175, 0));
  EXPECT_FLOAT_EQ(ninth.SceneScale.y, 5.536568f);
  const game::SceneEnvironment& super = m.SceneEnvData[10];
  ExpectColor(super.FogColor, Byte(36, 138, 233), "super fog");
  EXPECT_EQ(super.FogEnd, 3456);
  EXPECT_EQ(super.MPos, engine::Vector3(106, -98, 2970));
  ExpectColor(super.Mcolor, Byte(43, 49, 0), "super mound");
  const game::DarkModeSceneEnvironment& night = m.DarkModeSceneEnvironment;
  ExpectColor(night.BackGroundColor, Byte(18, 16, 46), "night background");
  EXPECT_FLOAT_EQ(night.FogStart, 50);
  EXPECT_FLOAT_EQ(night.FogEnd, 1500);
  ExpectColor(night.AmbientColor, Byte(1, 1, 2), "night ambient");
  EXPECT_FALSE(night.SkyBoxMat);
}

TEST(Presets, ACombinationOutsideOneToElevenIsClampedWithAWarning) {
  Launch run;
  ASSERT_TRUE(run.ok);
  const GameDefaultDataManager& m = GameDefaultDataManager::Instance();
  // Combinations count from 1 and the presets from 0, so 5 gives entry 4. Comparing addresses
  // shows that the preset itself is returned, not a copy.
  EXPECT_EQ(&m.ForCombination(0), &m.SceneEnvData[0]);
  EXPECT_EQ(&m.ForCombination(12), &m.SceneEnvData[10]);
  EXPECT_EQ(&m.ForCombination(11), &m.SceneEnvData[10]);
  EXPECT_EQ(&m.ForCombination(5), &m.SceneEnvData[4]);
  // Only 0 and 12 are out of range and warn; 11, the upper limit, and 5 pass silently.
  EXPECT_EQ(Launch::LogLines("is outside 1..11"), 2);
}

TEST(Presets, EveryMaterialTheLooksNameExists) {
  Launch run;
  ASSERT_TRUE(run.ok);
  for (const game::SceneEnvironment& e : GameDefaultDataManager::Instance().SceneEnvData) {
    {
      EXPECT_TRUE(engine::Material::Exists("RoadMaterials/Scenario_" + std::to_string(e.BoardMatID_One) + "_road_1"));
      EXPECT_TRUE(engine::Material::Exists("RoadMaterials/Scenario_" + std::to_string(e.BoardMatID_One) + "_road_2"));
    }
    // An id of 0 or less names no block material, so there is no path to look up.
    if (e.CubeMatID > 0) EXPECT_TRUE(engine::Material::Exists("Materials/Lv" + std::to_string(e.CubeMatID) + "/1"));
  }
  game::GameManager* gm = run.gm();
  // These three are held by the game manager and not by the presets, so the loop above does not
  // reach them.
  for (const engine::MaterialRef* m : {&gm->SuperRoad, &gm->NightBoad, &gm->SkyBoxDefaultMat})
    EXPECT_TRUE(engine::Material::Exists(m->path)) << m->path;
}

class StageLooks : public ::testing::TestWithParam<int> {};

// The game scene opens in the stored level's look; level 11 is dressed as the super mode.
TEST_P(StageLooks, TheSceneOpensInTheStoredLevelsLook) {
  const int level = GetParam();
  // The level is handed over with the launch, so it is already stored when the scene loads and
  // picks its look.
  Launch run(Stored{{"LevelNum_Key", level}});
  ASSERT_TRUE(run.ok);
  SettleLook(run);
  // The look is found in two steps, from the level to its stage row and from the row's combination
  // to the preset, so the test follows the tables instead of repeating their values.
  const game::StageModle* stage = game::InitData::StageRow(level);
  ASSERT_TRUE(stage);
  const game::SceneEnvironment& e = GameDefaultDataManager::Instance().ForCombination(stage->combination_id);
  ExpectLook(run, {e.BackGroundColor, e.FogColor, static_cast<float>(e.FogStart), static_cast<float>(e.FogEnd), true,
                   "RoadMaterials/Scenario_" + std::to_string(e.BoardMatID_One) + "_road_1"});
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Skybox);
  EXPECT_EQ(RenderSettings::sun(), run.gm()->LightDefault.get());
  EXPECT_EQ(run.board()->LevelNum, level);
}

// The generator names each case after its level, for example Level11, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Levels, StageLooks, ::testing::Values(1, 4, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(ModeLooks, EachModeTakesItsLookInOneSecondAndItsManagers) {
  Launch run(Stored{{"LevelNum_Key", 2}});
  ASSERT_TRUE(run.ok);
  SettleLook(run);
  const GameDefaultDataManager& m = GameDefaultDataManager::Instance();
  // Level 2 wears the second preset, whose board is Scenario_2; the return to normal mode at the
  // end must restore exactly this look.
  const game::SceneEnvironment& normal = m.SceneEnvData[1];
  const game::SceneEnvironment& super = m.SceneEnvData[10];
  const game::DarkModeSceneEnvironment& night = m.DarkModeSceneEnvironment;
  game::GameManager* gm = run.gm();

  run.data().CurrentMode = 2;
  // About half of the transition. The fog end only travels from 3500 to 3456 here, so both bounds
  // are strict: a jump to either end would fail.
  run.Frames(30);
  EXPECT_LT(RenderSettings::fogEndDistance(), static_cast<float>(normal.FogEnd));  // on its way
  EXPECT_GT(RenderSettings::fogEndDistance(), static_cast<float>(super.FogEnd));
  SettleLook(run);
  ExpectLook(run, {super.BackGroundColor, super.FogColor, 0, 3456, true, "Materials/Looks/SuperRoad"});
  EXPECT_TRUE(gm->SuperManager->activeSelf());
  EXPECT_FALSE(gm->EndLessManager->activeSelf());

  run.data().CurrentMode = 1;
  run.Frames(30);
  // Switching the light off at once would cut the fade short, so it must still be enabled halfway
  // and go off only at the end.
  EXPECT_TRUE(gm->LightDefault->enabled()) << "the light dims before it goes off";
  SettleLook(run);
  ExpectLook(run, {night.BackGroundColor, night.FogColor, 50, 1500, false, "Materials/Looks/NightBoad"});
  EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Flat);
  ExpectColor(RenderSettings::ambientLight(), night.AmbientColor, "night ambient");
  EXPECT_FALSE(gm->SuperManager->activeSelf());
  EXPECT_TRUE(gm->EndLessManager->activeSelf());

  // Coming back from the dark look has to undo more than colours: the light must be enabled again
  // and brought back to full intensity, and the dark mode's manager switched off.
  run.data().CurrentMode = 0;
  SettleLook(run);
  ExpectLook(run, {normal.BackGroundColor, normal.FogColor, 200, 3500, true, "RoadMaterials/Scenario_2_road_1"});
  EXPECT_FALSE(gm->SuperManager->activeSelf());
  EXPECT_FALSE(gm->EndLessManager->activeSelf());
}

TEST(ModeLooks, AChangeDuringATransitionGoesOnFromTheValuesReached) {
  Launch run(Stored{{"LevelNum_Key", 1}});
  ASSERT_TRUE(run.ok);
  SettleLook(run);
  run.data().CurrentMode = 1;  // fog end 800 -> 1500
  run.Frames(31);
  // Both values are kept from the middle of the fade, as the reference for the direction of the
  // way back.
  const float reached = RenderSettings::fogEndDistance();
  const float intensity = run.gm()->LightDefault->intensity;
  ASSERT_GT(reached, 800);
  ASSERT_LT(reached, 1500);
  run.data().CurrentMode = 0;  // back: from the values reached, not from the night preset
  // One frame starts the new tweens and the next moves them. Had the way back begun at the night
  // preset, the fog end would be near 1500, above the value reached, and the check below would
  // fail.
  run.Frames(2);
  EXPECT_LT(RenderSettings::fogEndDistance(), reached);
  EXPECT_GT(RenderSettings::fogEndDistance(), 800);
  EXPECT_GT(run.gm()->LightDefault->intensity, intensity);
  SettleLook(run);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 800);
  EXPECT_FLOAT_EQ(run.gm()->LightDefault->intensity, 1);
  // The interrupted fade would have ended by switching the light off; this shows that its ending
  // no longer takes effect after the change back.
  EXPECT_TRUE(run.gm()->LightDefault->enabled());
}

TEST(ModeLooks, TheDarkRunStartSwitchesFogOffAndDimsTheSky) {
  Launch run;
  ASSERT_TRUE(run.ok);
  run.data().CurrentMode = 1;
  SettleLook(run);
  // Read once the dark look has settled and before the start, because the start divides this very
  // colour by 100: a channel of 0.5 ends at 0.005.
  const Color sky = RenderSettings::ambientSkyColor();
  run.gm()->GameStart();
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FALSE(RenderSettings::skybox());
  EXPECT_EQ(RenderSettings::sun(), nullptr);
  ExpectColor(RenderSettings::ambientSkyColor(), {sky.r / 100, sky.g / 100, sky.b / 100, 1}, "dimmed sky");
  // Starting the run keeps the dark mode; it is the loading of the scene that resets it.
  EXPECT_EQ(run.data().CurrentMode, 1);
}

TEST(ModeReset, EveryLoadOfTheGameSceneStartsInNormalMode) {
  // The stored mode is the dark one, so a 0 after the launch shows that the load overrides what
  // was saved.
  Launch run(Stored{{"currentMode", 1}});
  ASSERT_TRUE(run.ok);
  EXPECT_EQ(run.data().CurrentMode, 0);
  EXPECT_EQ(run.gm()->LevelType(), game::LevelType::CommonLv);
  EXPECT_FALSE(run.gm()->EndLessManager->activeSelf());
  EXPECT_TRUE(run.Active("Canvas/UIMenu/MenuUI/Play"));
  // A run in dark mode, then the scene again (as every run ends): normal mode.
  run.data().CurrentMode = 1;
  // The frames let the new mode reach the game manager. The check after them makes sure the run
  // really is in dark mode, without which the reset below would prove nothing.
  run.Frames(2);
  ASSERT_EQ(run.gm()->LevelType(), game::LevelType::Endless);
  ASSERT_TRUE(run.game->world().LoadSceneNow(2));
  // The manager is fetched anew through run.gm() in each check after the load, since a pointer
  // kept from before would belong to the previous scene.
  run.Frames(2);
  EXPECT_EQ(run.data().CurrentMode, 0);
  EXPECT_EQ(run.gm()->LevelType(), game::LevelType::CommonLv);
  EXPECT_FALSE(run.gm()->EndLessManager->activeSelf());
}

}  // namespace
