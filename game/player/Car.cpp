/*
 * Sets the car's lights at the start, keeps the super run's distance and score, and in the test
 * game type moves the car and its camera forward. Update takes these in order, each behind its own
 * conditions, so the score is kept even when the movement is skipped. The animation methods turn
 * the camera and the light that Awake looked up.
 */
#include "game/player/Car.h"

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "game/core/services/Test.h"
#include "game/core/services/TestScene.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Instance<Car> Car::_instance;

ENGINE_REGISTER(Car)

namespace {

void SetLightOn(const engine::Ref<engine::Light>& light, bool on) {
  if (light) light->gameObject()->SetActive(on);
}

}  // namespace

void Car::Awake() {
  _instance = this;
  if (engine::Camera* cam = engine::Camera::main()) cameraTransform = cam->transform();
  engine::Tween::Init();
  if (engine::GameObject* sun = engine::Find("Directional Light")) DirLight = sun->GetComponent<engine::Light>();
}

void Car::Start() {
  UIManager* board = UIManager::_instance;
  if (board && board->leveltype == LevelType::Endless) {
    SetLightOn(Spot, true);
    SetLightOn(HumanPoint, true);
    SetLightOn(LandscapePoint, false);
  }
}

void Car::Update() {
  UIManager* board = UIManager::_instance;
  if (!board) return;
  engine::Transform* t = transform();
  const bool testScene = TestScene::IsTestMode();
  // The super run's distance and score.
  if (!testScene && board->leveltype == LevelType::SuperLevel) {
    board->MoveDicZ = static_cast<int>(t->position().z);
    if (SuperUIMsg* super = SuperUIMsg::instance) {
      const DoubleType special = board->IsSpecialModle();
      // Rebuilt from the distance in each frame, so the multiplier never compounds. At z = 120.7
      // the distance is cut to 120; with a Score of 30 and a ScoreUp of 2 the result is 300, the
      // distance being doubled too.
      float score = static_cast<float>(board->MoveDicZ) + super->Score;
      if (special.type == SkillType::ScoreUp) score *= special.num;
      super->CurrentScore = score;
    }
  }
  Test* tuning = Test::_instance;
  if (!tuning || tuning->type != GameType::test || board->isSuccess || board->isGameOver || !board->CanPLay) return;
  if (testScene && !(CarMove::_instance && CarMove::_instance->state == CarState::Run)) return;
  const float step = tuning->PLayerMoveSpeed * engine::Time::deltaTime();
  t->Translate({0, 0, step});
  engine::Transform* cam = cameraTransform.get();
  if (!cam) return;
  // Until the flag is set only the car moves, so the gap grows. With a distance of 6, the frame
  // that reaches 6 sets the flags; from then on the camera takes the same step along the car's
  // forward direction, which holds the gap.
  if (isResetCameraPos) {
    cam->Translate(t->forward() * step, /*relativeToSelf=*/false);
  } else if (t->position().z - cam->position().z >= cameraDistanceWithPlayer && !isStartGame) {
    isStartGame = true;
    isResetCameraPos = true;  // the camera follows from the next frame on
  }
}

void Car::CameraStartAnimation() {
  if (isStartCameraAnimation) return;
  // Set before the camera is looked up, so a later call never starts the tweens twice.
  isStartCameraAnimation = true;
  engine::Transform* cam = cameraTransform.get();
  if (!cam) return;
  engine::Tween::Rotate(cam, originAngle, kTurnSeconds);
  // Both tweens last kTurnSeconds, so the run is released when the camera has finished turning as
  // well as moving.
  engine::Tween::MoveY(cam, kCameraHeight, kTurnSeconds).Link(this).OnComplete([] {
    if (GameManager* run = GameManager::_instance) run->isStartGames = true;
  });
}

void Car::LightStartAnimation() {
  if (DirLight) engine::Tween::Rotate(DirLight->transform(), LightGameRotateValue, kTurnSeconds);
}

void Car::LightIdleAnimation() {
  if (DirLight) engine::Tween::Rotate(DirLight->transform(), LightIdleRotateValue, kTurnSeconds);
}

}  // namespace game
