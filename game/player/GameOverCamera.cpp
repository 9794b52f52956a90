/*
 * Plays the win shot as a chain of timed routines. Awake records the player's pose and creates the
 * camera to blend from; Start then places this object and picks one of two chains from the enemy
 * count. Each step waits, may change the main camera's blend, switches on one camera and starts
 * the next routine. Both chains end in camera4Animation_4, which runs the spawner's callback.
 */
#include "game/player/GameOverCamera.h"

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "game/core/services/AudioCtrl.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(GameOverCamera)

namespace {

// Gives null when there is no main camera or it has no brain; Blend then does nothing and the
// sequence still runs to its callback.
engine::CameraBrain* Brain(const engine::Ref<engine::Transform>& camera) {
  return camera ? camera->gameObject()->GetComponent<engine::CameraBrain>() : nullptr;
}

}  // namespace

void GameOverCamera::Awake() {
  if (engine::GameObject* rig = engine::FindWithTag("PlayerReal")) {
    playerPos = rig->transform()->position();
    // A rig without children falls back to its own position, so Start has an x to use.
    playerChildPos = rig->transform()->childCount() > 0 ? rig->transform()->GetChild(0)->position() : playerPos;
  }
  if (engine::GameObject* main = engine::FindWithTag("MainCamera")) mainCamera = main->transform();
  engine::GameObject* start = engine::CreateGameObject("Camera");
  start->AddComponent<engine::VirtualCamera>();
  if (mainCamera) {
    // camera0 takes the main camera's pose here, so mainCamera has to be looked up first.
    start->transform()->SetPosition(mainCamera->position());
    start->transform()->SetLocalRotation(mainCamera->localRotation());
    start->transform()->SetLocalScale(mainCamera->localScale());
  }
  camera0 = start;
}

void GameOverCamera::Start() {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::FIREWORK);
  // x comes from the player object, y and z from the rig. With the rig at z 100 the template
  // stands at z 93.
  transform()->SetPosition({playerChildPos.x, playerPos.y, playerPos.z - kBehind});
  const UIManager* board = UIManager::_instance;
  // The perfect chain needs the drop count to reach the level's enemy count, such as 30 of 30.
  // With 29, or with no UIManager, the normal chain runs.
  if (board && board->DropEnemyCount >= board->CurrentLVEnemyCount) StartRoutine("camera2Animation_2", camera2Animation_2());
  else StartRoutine("camera2Animation", camera2Animation());
}

void GameOverCamera::Blend(float seconds, bool easeInOut) {
  if (engine::CameraBrain* brain = Brain(mainCamera)) {
    // The style is only ever set to ease-in-out here; passing false keeps whatever style the brain
    // already has.
    if (easeInOut) brain->defaultBlend.style = engine::CameraBlendStyle::EaseInOut;
    brain->defaultBlend.time = seconds;
  }
}

void GameOverCamera::SwitchOn(const engine::Ref<engine::GameObject>& camera) {
  if (camera) camera->SetActive(true);
}

engine::Routine GameOverCamera::camera2Animation() {
  co_await engine::WaitSeconds(0.1f);
  // The blend is set before the camera is switched on, because the switch is what makes the brain
  // start blending with it.
  Blend(1.5f, false);
  SwitchOn(camera2);
  StartRoutine("camera3Animation", camera3Animation());
}

engine::Routine GameOverCamera::camera3Animation() {
  co_await engine::WaitSeconds(1.0f);
  Blend(1.5f, false);
  SwitchOn(camera3);
  StartRoutine("camera5Animation", camera5Animation());
}

engine::Routine GameOverCamera::camera5Animation() {
  co_await engine::WaitSeconds(1.0f);
  Blend(0.7f, true);
  SwitchOn(camera5);
  StartRoutine("camera1Animation", camera1Animation());
}

// No blend is set here, so the move to camera1 uses the 0.7 s ease-in-out left by
// camera5Animation.
engine::Routine GameOverCamera::camera1Animation() {
  co_await engine::WaitSeconds(0.01f);
  SwitchOn(camera1);
  StartRoutine("camera4Animation_4", camera4Animation_4());
}

engine::Routine GameOverCamera::camera4Animation_4() {
  co_await engine::WaitSeconds(1.0f);
  if (FinshCallBack) {
    // The callback is moved out and the member emptied before the call, so the member is already
    // clear while the callback runs.
    std::function<void()> done = std::move(FinshCallBack);  // once
    FinshCallBack = nullptr;
    done();
  }
}

engine::Routine GameOverCamera::camera2Animation_2() {
  co_await engine::WaitSeconds(0.1f);
  Blend(1.2f, true);
  SwitchOn(camera2);
  StartRoutine("camera1Animation_2", camera1Animation_2());
}

engine::Routine GameOverCamera::camera1Animation_2() {
  co_await engine::WaitSeconds(0.1f);
  SwitchOn(camera1);
  StartRoutine("camera4Animation_4", camera4Animation_4());
}

}  // namespace game
