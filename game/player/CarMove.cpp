/*
 * Runs the player object frame by frame: Update checks for a fall, applies the boss and finish
 * holds, then lets the state decide whether FireStep and Steer run. Steer turns finger movement
 * into clamped local movement and passes the finger's lift to MoouseUp, while LateUpdate feeds
 * pointer events to DragLean, which only tilts the model. Both paths share the tween handles
 * LeftXie and rightXie. Flags on UIManager gate the work: isSuccess and isGameOver stop steering
 * and firing, and isFireBullet set to true pauses firing. startRun resumes the run after the plane
 * boss's entrance.
 */
#include "game/player/CarMove.h"

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/services/Test.h"
#include "game/core/services/TestScene.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/GameManager.h"
#include "game/run/SuperMode.h"
#include "game/ui/UIManager.h"
#include "game/weapons/WingMan.h"

namespace game {

engine::Instance<CarMove> CarMove::_instance;

ENGINE_REGISTER(CarMove)

namespace {

constexpr float kSideBound = 7;                       // |local x| on the ground and in the air
constexpr float kGroundZMin = 0, kGroundZMax = 15;    // local z on the ground
constexpr float kFlyYMin = -8, kFlyYMax = 18;         // local y in the flying fight
constexpr float kSideGain = 6;                        // world units per finger unit, sideways
constexpr float kDepthGainSlow = 1.2f, kDepthGain = 6.5f;  // forward, before and after the start move
constexpr float kLeanSeconds = 0.4f;
constexpr float kOrbitDegreesPerSecond = 120, kOrbitSeconds = 3;
constexpr float kFallDeath = -50;

// Gives null for a missing object or an index past the last child, so a model without the expected
// part simply gets no lean.
engine::Transform* ChildOf(engine::GameObject* go, int index) {
  if (!go || index >= go->transform()->childCount()) return nullptr;
  return go->transform()->GetChild(index);
}

void SetWingmanArrive(const engine::Ref<engine::GameObject>& wingman, bool arrive) {
  if (wingman)
    if (auto* w = wingman->GetComponent<WingMan>()) w->isArriveMove = arrive;
}

}  // namespace

CarState CarMove::NormalState() {
  return SuperMode::Instance && SuperMode::Instance->Invinicible == 1 ? CarState::TestInvincible : CarState::Run;
}

void CarMove::Awake() {
  _instance = this;
  state = CarState::stay;
  LastLocalSocal = transform()->localScale();
  if (!LibParents) LibParents = engine::Find("LibParents");
}

void CarMove::Start() {
  if (engine::Camera* cam = engine::Camera::main()) Zpoint = cam->WorldToScreenPoint(transform()->localPosition()).z;
  LastCarMoveSpeed = 35;
  // The player comes in as a parameter, not a capture: a coroutine copies its parameters into its
  // frame, but a lambda's captures die with the temporary lambda at the end of this statement.
  StartRoutine("FindLibParents", [](CarMove* self) -> engine::Routine {
    co_await engine::WaitSeconds(1.0f);
    if (engine::GameObject* parents = engine::Find("LibParents")) self->LibParents = parents;
  }(this));
}

void CarMove::OnEnable() {
  // Shown again after a death (the revive): every timed effect was stopped
  // with the rig, so none of their handles or saved values may linger.
  if (!hidden_) return;
  // died_ has to be cleared here, because BossReduceHp ignores fatal hits for as long as it is
  // set.
  hidden_ = false;
  died_ = false;
  isDrop = false;
  ClearTimedEffects(/*rigWasHidden=*/true);
}

engine::GameObject* CarMove::Model() const {
  GameManager* run = GameManager::_instance;
  return run ? run->playerskillMan.get() : nullptr;
}

void CarMove::Update() {
  UIManager* board = UIManager::_instance;
  const float dt = engine::Time::deltaTime();
  // 1. Fallen off the world.
  if (transform()->localPosition().y < kFallDeath) PLayerDied();
  // PLayerDied just above can hide the rig within this frame; a hidden player must not steer, fire
  // or change the run speed.
  if (!gameObject()->activeInHierarchy()) return;
  // 2. The boss entrance and its end hold the run speed.
  Test* tuning = Test::_instance;
  // Written again each frame while the entrance plays, so a speed set elsewhere does not last past
  // the next Update. The isEndBoss test comes after it, so with both flags set the speed ends at
  // 30.
  if (isBossBridAnimator) {
    if (tuning) tuning->PLayerMoveSpeed = 0;
    if (board) board->isFireBullet = true;
  }
  if (isEndBoss && tuning) tuning->PLayerMoveSpeed = 30;
  // 3. The perfect finish's camera orbit, then the win camera.
  if (CameraRotate && board) {
    if (board->MainCamera)
      board->MainCamera->transform()->RotateAround(transform()->position(), engine::vec::up,
                                                   kOrbitDegreesPerSecond * dt);
    // 120 degrees per second for 3 seconds makes one full turn. The flag drops before the win
    // camera starts, so that camera is started once per orbit.
    Camreanum += dt;
    if (Camreanum > kOrbitSeconds) {
      CameraRotate = false;
      board->GameWinCameraAnimationShow([this] { GameWin(); });
    }
  }
  // 4. The development scene plays while a finger is down.
  if (TestScene::IsTestMode() && engine::Input::GetMouseButton(0)) state = NormalState();
  // 5. By state.
  const bool flying = isBossBired && DataCtrl::Instance().BossTypeNum == YuJingBossNum;
  switch (state) {
    case CarState::Run:
      FireStep();
      if (flying) {
        Steer(true, true);
      } else {
        FireStep();  // twice a frame on the ground
        Steer(false, true);
      }
      break;
    case CarState::Invincible:
    case CarState::TestInvincible:
      FireStep();
      Steer(flying, true);
      break;
    case CarState::SprintInvincible:
      if (flying) {
        FireStep();
        Steer(true, true);
      } else {
        // A ground sprint passes false to Steer, so the finger still moves the player while
        // isCanMove is off; only firing obeys the flag here.
        if (isCanMove) FireStep();
        Steer(false, false);
      }
      break;
    case CarState::Win:
      if (board) board->isSuccess = true;
      break;
    case CarState::stay:
    case CarState::GameOver:
      break;
  }
}

void CarMove::FireStep() {
  UIManager* board = UIManager::_instance;
  if (!board || board->isSuccess || board->isGameOver || board->isFireBullet) return;
  FireBullet();
  if (GameManager* run = GameManager::_instance) run->AllModMan(true);
}

void CarMove::Steer(bool flying, bool checkCanMove) {
  // Two fingers skip the whole step, including MoouseUp, and lastPoint keeps its value.
  if (engine::Input::touchCount() == 2) return;
  MoouseUp();
  UIManager* board = UIManager::_instance;
  if (!engine::Input::GetMouseButton(0) || (board && (board->isSuccess || board->isGameOver)) ||
      (checkCanMove && !isCanMove)) {
    // Zero marks that there is no previous point. The next press then only records where the
    // finger is, and the player does not jump by the distance between two touches.
    lastPoint = engine::vec::zero;
    return;
  }
  GameManager* run = GameManager::_instance;
  if (run && run->ModelNumber() == 39 && ZhiZhuSi) ZhiZhuSi->transform()->SetLocalScale({1, 1, 1.45f});
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  const engine::Vector3 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, Zpoint});
  engine::Transform* t = transform();
  if (lastPoint != engine::vec::zero) {
    const engine::Vector3 d = p - lastPoint;
    // A finger move of 0.5 world units sideways shifts the player 3 units. The same move upwards
    // shifts it 3.25 once the run has started, or 0.6 before, along z on the ground and along y in
    // flight.
    const float k = run && run->isStartGames ? kDepthGain : kDepthGainSlow;
    if (flying) t->Translate({d.x * kSideGain, d.y * k, 0}, /*relativeToSelf=*/false);
    else t->Translate({d.x * kSideGain, 0, d.y * k});
  }
  lastPoint = p;
  engine::Vector3 local = t->localPosition();
  // Clamped after the move: local x 6 plus 3 gives 9 and is cut to 7. lastPoint follows the finger
  // and not the clamped player, so pulling back from an edge takes effect at once.
  local.x = engine::Clamp(local.x, -kSideBound, kSideBound);
  if (flying) local.y = engine::Clamp(local.y, kFlyYMin, kFlyYMax);
  else local.z = engine::Clamp(local.z, kGroundZMin, kGroundZMax);
  t->SetLocalPosition(local);
}

void CarMove::LateUpdate() {
  // The drag lean hears every pointer event of the frame, as the interface does.
  for (const engine::PointerEvent& e : engine::Input::eventsThisFrame())
    if (e.fingerId == 0) DragLean(e.kind, e.position);
}

void CarMove::DragLean(engine::PointerEventKind kind, const engine::Vector2& position) {
  GameManager* run = GameManager::_instance;
  UIManager* board = UIManager::_instance;
  if (!run || !run->isStartGames || !board || board->isSuccess || board->isGameOver || board->isFireBullet) return;
  if (kind == engine::PointerEventKind::Down) {
    first = position;
    return;
  }
  if (kind != engine::PointerEventKind::Move || !engine::Input::GetMouseButton(0)) return;
  second = position;
  // Equal x values count as neither side, so a purely vertical move leaves the current lean alone.
  const bool left = second.x < first.x, right = second.x > first.x;
  engine::GameObject* model = Model();
  const int number = run->ModelNumber();
  if (left || right) {
    if (number == 1 || number == 2) {
      if (engine::Transform* part = ChildOf(model, 3)) {
        if (left) {
          // The handles are crossed: a left drag keeps its tween in rightXie and a right drag in
          // LeftXie. Killing the other one first stops the opposite lean from turning the same
          // part.
          LeftXie.Kill();
          rightXie = engine::Tween::LocalRotate(part, {0, 0, 25}, kLeanSeconds);
        } else {
          rightXie.Kill();
          LeftXie = engine::Tween::LocalRotate(part, {0, 0, -25}, kLeanSeconds);
        }
      }
    } else if (number == 38) {
      if (engine::Transform* part = ChildOf(model, 1)) {
        if (left) {
          LeftXie.Kill();
          rightXie = engine::Tween::LocalRotate(part, {-50, 90, 0}, kLeanSeconds);
        } else {
          rightXie.Kill();
          LeftXie = engine::Tween::LocalRotate(part, {50, 90, 0}, kLeanSeconds);
        }
      }
    } else if (number == 55 && model) {
      if (auto* anim = model->GetComponent<engine::Animator>()) {
        // The opposite flag is cleared before the new one is set, so the two drag flags are not
        // left on together.
        anim->SetBool(left ? "DragRight" : "DragLeft", false);
        anim->SetBool(left ? "DragLeft" : "DragRight", true);
      }
    }
  }
  // Each event is compared with the one before, not with the press. For x 100, 120, 115 the model
  // leans right and then left, although the finger is still right of its start.
  first = second;
}

void CarMove::MoouseUp() {
  if (!engine::Input::GetMouseButtonUp(0)) return;
  UIManager* board = UIManager::_instance;
  if (board && (board->isFireBullet || board->isSuccess || board->isGameOver)) return;
  GameManager* run = GameManager::_instance;
  const int number = run ? run->ModelNumber() : 0;
  engine::GameObject* model = Model();
  if (number == 1 || number == 2) {
    // Both leans are stopped before the return tween starts, otherwise a running one would keep
    // turning the same part away from rest.
    LeftXie.Kill();
    rightXie.Kill();
    if (engine::Transform* part = ChildOf(model, 3)) engine::Tween::LocalRotate(part, {0, 0, 0}, kLeanSeconds);
  } else if (number == 38) {
    LeftXie.Kill();
    rightXie.Kill();
    // This part rests at 90 degrees about y, unlike the parts of models 1 and 2, which rest at
    // zero; its leans in DragLean keep that 90 as well.
    if (engine::Transform* part = ChildOf(model, 1)) engine::Tween::LocalRotate(part, {0, 90, 0}, kLeanSeconds);
  } else if (number == 55 && model) {
    if (auto* anim = model->GetComponent<engine::Animator>()) {
      anim->SetBool("DragLeft", false);
      anim->SetBool("DragRight", false);
    }
  }
}

engine::Routine CarMove::startRun() {
  co_await engine::WaitSeconds(0.3f);
  if (UIManager* board = UIManager::_instance) board->isFireBullet = false;
  GameManager* run = GameManager::_instance;
  // Firing has already resumed by now; without a GameManager only the wingmen, speed, animation
  // and distance steps are left out.
  if (!run) co_return;
  SetWingmanArrive(run->LJman_One, true);
  SetWingmanArrive(run->LJman_Two, true);
  if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = 30;
  if (run->playerskill)
    if (auto* anim = run->playerskill->GetComponent<engine::Animator>()) anim->SetBool("Run", true);
  run->StartRoutine("HFDistance", run->HFDistance());
}

}  // namespace game
