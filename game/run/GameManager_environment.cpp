// The run controller's scene looks: a change of mode tweens fog, camera
// background, directional light and ambient light to the new mode's preset
// over one second and dresses the first road board, then rebuilds the
// landscapes of the new mode. Each tween starts from the values reached so
// far, so a change in the middle of a transition continues from there.
#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "game/core/store/DataObject.h"
#include "game/core/store/StoredValue.h"
#include "game/modes/EndLessLevel.h"
#include "game/modes/SuperUIMsg.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// Super mode takes one fixed preset, so its look does not depend on the current stage.
const SceneEnvironment& SuperPreset() {
  return GameDefaultDataManager::Instance().SceneEnvData[GameDefaultDataManager::kSuperPreset];
}

const DarkModeSceneEnvironment& DarkPreset() { return GameDefaultDataManager::Instance().DarkModeSceneEnvironment; }

// The handle is emptied as well as killed, so the member no longer refers to the stopped tween.
void KillTween(engine::TweenHandle& tween) {
  tween.Kill();
  tween = {};
}

}  // namespace

// Calling this has a side effect: with a UIManager present, its LevelNum is overwritten from
// storage (1 when nothing is stored) before the stage row is looked up, because CurrentStageRow
// works from that number. In normal mode this happens three times per change of look, for the fog,
// the camera and the first board. Without a stage row the look of combination 1 is used.
const SceneEnvironment& GameManager::CurrentStagePreset() {
  UIManager* board = UIManager::_instance;
  if (board) board->LevelNum = StoredValue::Int(DataObject::LevelNum_Key, 1);
  const StageModle* stage = CurrentStageRow();
  return GameDefaultDataManager::Instance().ForCombination(stage ? stage->combination_id : 1);
}

// ---- the three looks -----------------------------------------------------------

void GameManager::UpdateNormalLevelSceneEnvironment() {
  // The parts set their tweens going and return, so the landscape work below runs while the
  // one-second transition is still under way. Here the board builds its scene before the other two
  // modes' landscapes are removed; the dark and super looks remove the old ones first.
  UpdateSceneFog();
  UpdateCamaera();
  UpdateLigt();
  UpdateFirstBoardMat();
  if (UIManager* board = UIManager::_instance) board->ChangeScene();
  // A manager whose root is off is passed over, so its landscape is not touched. Neither root is
  // switched on or off here; only landscapes change.
  if (Active(SuperManager))
    if (SuperUIMsg* super = On<SuperUIMsg>(SuperManager)) super->DesotryLandScape();
  if (Active(EndLessManager))
    if (EndLessLevel* dark = On<EndLessLevel>(EndLessManager)) dark->DestoryLandScape();
}

void GameManager::UpdateNightLevelSceneEnvironment() {
  UpdateSceneFog();
  UpdateLigt();
  UpdateCamaera();
  UpdateFirstBoardMat();
  if (Active(SuperManager))
    if (SuperUIMsg* super = On<SuperUIMsg>(SuperManager)) super->DesotryLandScape();
  if (UIManager* board = UIManager::_instance) board->DesotryLandScape();
  // The root goes on before ChangeLandScape is called, so the dark controller's object is already
  // active when it builds its landscape.
  if (EndLessManager) EndLessManager->SetActive(true);
  if (EndLessLevel* dark = On<EndLessLevel>(EndLessManager)) dark->ChangeLandScape();
}

void GameManager::UpdateSuperLevelSceneEnvironment() {
  UpdateSceneFog();
  UpdateLigt();
  UpdateCamaera();
  UpdateFirstBoardMat();
  if (UIManager* board = UIManager::_instance) board->DesotryLandScape();
  if (Active(EndLessManager))
    if (EndLessLevel* dark = On<EndLessLevel>(EndLessManager)) dark->DestoryLandScape();
  // As in the dark look, activation comes before the landscape is chosen, and the other modes'
  // landscapes have been cleared by then.
  if (SuperManager) SuperManager->SetActive(true);
  if (SuperUIMsg* super = On<SuperUIMsg>(SuperManager)) super->ChoseLandScape();
}

// ---- the four parts of a look ------------------------------------------------------

void GameManager::UpdateSceneFog() {
  using engine::RenderSettings;
  // An ambient tween left over from dark mode would go on writing the flat ambient colour after
  // the switch to skybox ambient, so it is stopped on the way to the other modes. The dark case
  // replaces it itself.
  if (leveltype != ::game::LevelType::Endless) KillTween(tweenAmbient);
  // These settings change at once and are not tweened. Normal and super mode share them; the dark
  // case changes only the ambient mode and leaves the skybox, sun, fog switch and fog mode as they
  // were.
  auto daylight = [this] {
    RenderSettings::SetAmbientMode(engine::AmbientMode::Skybox);
    RenderSettings::SetSkybox(SkyBoxDefaultMat.shared());
    RenderSettings::SetSun(LightDefault.get());
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(engine::FogMode::Linear);
  };
  switch (leveltype) {
    case ::game::LevelType::SuperLevel: {
      daylight();
      const SceneEnvironment& look = SuperPreset();
      FogAnimation(look.FogColor, static_cast<float>(look.FogStart), static_cast<float>(look.FogEnd), nullptr);
      break;
    }
    case ::game::LevelType::Endless: {
      // Flat mode makes the ambient light a single colour, which is the value the tween below
      // writes on each step.
      RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
      // The faint night light: from the ambient ground colour to the dark
      // preset's, as the flat ambient light.
      KillTween(tweenAmbient);
      tweenAmbient = engine::Tween::ValueColor(RenderSettings::ambientGroundColor(), DarkPreset().AmbientColor,
                                               kLookSeconds,
                                               [](const engine::Color& c) { RenderSettings::SetAmbientLight(c); })
                         .Link(this);
      if (EndLessLevel* dark = On<EndLessLevel>(EndLessManager)) dark->LightOpen();
      const DarkModeSceneEnvironment& night = DarkPreset();
      FogAnimation(night.FogColor, night.FogStart, night.FogEnd, [] {});
      break;
    }
    // Normal mode, and any value other than the two above, takes the look of the current stage.
    default: {
      const SceneEnvironment& look = CurrentStagePreset();
      daylight();
      FogAnimation(look.FogColor, static_cast<float>(look.FogStart), static_cast<float>(look.FogEnd), nullptr);
      break;
    }
  }
}

// Moves colour, start and end distance together, each from its present value. If the start
// distance has got to 40 on its way from 20 to 60 when a look asks for 100, the new tween runs
// from 40 to 100 with no jump. The old tweens are killed first, as two on one setting would
// overwrite each other every frame.
void GameManager::FogAnimation(const engine::Color& toColor, float start, float end, Action callBack) {
  using engine::RenderSettings;
  const engine::Color color = RenderSettings::fogColor();
  const float from = RenderSettings::fogStartDistance();
  const float to = RenderSettings::fogEndDistance();
  FogTweenC.Kill();
  FogTweenS.Kill();
  FogTweenE.Kill();
  FogTweenC = engine::Tween::ValueColor(color, toColor, kLookSeconds,
                                        [](const engine::Color& c) { RenderSettings::SetFogColor(c); })
                  .Link(this);
  FogTweenS = engine::Tween::Value(from, start, kLookSeconds, [](float v) { RenderSettings::SetFogStartDistance(v); })
                  .Link(this);
  FogTweenE = engine::Tween::Value(to, end, kLookSeconds, [](float v) { RenderSettings::SetFogEndDistance(v); })
                  .Link(this);
  // All three tweens last equally long, so the callback hangs on just one of them, the end
  // distance. A null callback is skipped.
  if (callBack) FogTweenE.OnComplete(std::move(callBack));
}

void GameManager::UpdateCamaera() {
  switch (leveltype) {
    case ::game::LevelType::SuperLevel: CameraAnimation(SuperPreset().BackGroundColor); break;
    case ::game::LevelType::Endless: CameraAnimation(DarkPreset().BackGroundColor); break;
    default: CameraAnimation(CurrentStagePreset().BackGroundColor); break;
  }
}

void GameManager::CameraAnimation(const engine::Color& toColor) {
  FogTweenCa.Kill();
  engine::Camera* camera = cameras.get();
  if (!camera) return;
  // The tween holds a Ref and tests it at each step, because the camera may be gone before the
  // second is over.
  engine::Ref<engine::Camera> target = camera;
  FogTweenCa = engine::Tween::ValueColor(camera->backgroundColor, toColor, kLookSeconds,
                                         [target](const engine::Color& c) {
                                           if (target) target->backgroundColor = c;
                                         })
                   .SetTarget(camera)
                   .Link(this);
}

// Fades the directional light to 0 for dark mode and up to 1 for the others, from the intensity
// reached so far: a switch back at 0.4 rises from 0.4. The running fade is killed before anything
// else, even when there is no light to tween.
void GameManager::UpdateLigt() {
  tweenLight.Kill();
  engine::Light* light = LightDefault.get();
  if (!light) return;
  engine::Ref<engine::Light> target = light;
  auto intensity = [target](float v) {
    if (target) target->intensity = v;
  };
  if (leveltype == ::game::LevelType::Endless) {
    tweenLight = engine::Tween::Value(light->intensity, 0.0f, kLookSeconds, intensity)
                     .SetTarget(light)
                     .Link(this)
                     .OnComplete([target] {
                       // The light is switched off only once it has faded out, so the change shows
                       // no sudden drop.
                       if (target) target->SetEnabled(false);
                     });
  } else {
    // A completed dark fade has disabled the light, so it must be enabled again or the rising
    // intensity would not be seen.
    light->SetEnabled(true);
    tweenLight = engine::Tween::Value(light->intensity, 1.0f, kLookSeconds, intensity).SetTarget(light).Link(this);
  }
}

// The board's material is swapped at once, without a tween. Without a board or a renderer nothing
// happens.
void GameManager::UpdateFirstBoardMat() {
  engine::Renderer* board = FirstBoad ? FirstBoad->GetComponent<engine::Renderer>() : nullptr;
  if (!board) return;
  switch (leveltype) {
    case ::game::LevelType::SuperLevel: board->SetSharedMaterial(SuperRoad.shared()); break;
    case ::game::LevelType::Endless: board->SetSharedMaterial(NightBoad.shared()); break;
    default: {
      // The stage's BoardMatID_One picks the material: 3 gives "RoadMaterials/Scenario_3_road_1".
      // A path that does not exist clears the material with a warning, so the previous mode's road
      // does not stay on the board.
      const std::string path =
          "RoadMaterials/Scenario_" + std::to_string(CurrentStagePreset().BoardMatID_One) + "_road_1";
      if (engine::Material::Exists(path)) {
        board->SetSharedMaterial(engine::Material::Load(path));
      } else {
        engine::log::Warn("GameManager: no road material " + path + "; the first board has none");
        board->SetSharedMaterial(nullptr);
      }
      break;
    }
  }
}

}  // namespace game
