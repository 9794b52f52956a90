// The player's timed effects (members of the player object): the routines
// the props, the jump stage, the jump pads and the holes start, what each
// sets when it ends, and the cancels other invincible phases call. Each
// effect puts back the values it changed (taken when it started), and every
// effect is forgotten when the player dies, revives or finishes.
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/ease.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "game/core/services/Test.h"
#include "game/modes/SuperUIMsg.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/WingWanManager.h"

namespace game {

namespace {

// Serves as both the wait and the amount taken off the remaining time; the two must stay equal for
// the countdown to follow real seconds.
constexpr float kIconStep = 0.1f;

void EnableBox(engine::Component* self, bool on) {
  if (auto* box = self->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

// The routine names of the props' effects and icon countdowns.
const char* const kPropRoutines[] = {"RecoverMoveSpeed", "RecoverMoveSpeedInvi", "BulletChange", "PLayerChangeSize",
                                     "PLayerInvi",       "BackCommonBullt",      "SprintCD",     "BulletCD",
                                     "ShriklCD",         "InvionCD",             "BulletBoomCD"};

}  // namespace

// Stopping ReceiveNomal also stops its cleanup, so the flag and child 3 are reset by hand. The
// state is left alone: the phase that calls this decides it.
void CarMove::CloseJumpStageInv() {
  NoCanRelease = false;
  HideChild(3);
  StopRoutine("ReceiveNomal");
}

void CarMove::CloseInv() {
  if (WingWanManager* wing = WingWanManager::_instance; wing && wing->WingManHudun) wing->WingManHudun->SetActive(false);
}

// Stores one width for each active holder that has a child, in child order. SetTrailWidths walks
// the same way and pairs by position, so the skip conditions in both loops must stay identical.
void CarMove::SaveTrailWidths() {
  shrinkTrailsBefore_.clear();
  if (transform()->childCount() < 2) return;
  engine::Transform* trails = transform()->GetChild(1);
  for (int i = 0; i < trails->childCount(); ++i) {
    engine::Transform* holder = trails->GetChild(i);
    if (!holder->gameObject()->activeSelf() || holder->childCount() == 0) continue;
    auto* trail = holder->GetChild(0)->gameObject()->GetComponent<engine::TrailRenderer>();
    // A holder without a trail still gets an entry, a 0, to keep the later positions in step.
    shrinkTrailsBefore_.push_back(trail ? trail->widthMultiplier : 0);
  }
}

void CarMove::SetTrailWidths(float divideBy) {
  if (transform()->childCount() < 2) return;
  engine::Transform* trails = transform()->GetChild(1);
  size_t k = 0;
  for (int i = 0; i < trails->childCount(); ++i) {
    engine::Transform* holder = trails->GetChild(i);
    if (!holder->gameObject()->activeSelf() || holder->childCount() == 0) continue;
    auto* trail = holder->GetChild(0)->gameObject()->GetComponent<engine::TrailRenderer>();
    // The bound on k covers holders that became active after the widths were saved; they keep
    // their width.
    if (trail && k < shrinkTrailsBefore_.size()) trail->widthMultiplier = shrinkTrailsBefore_[k] / divideBy;
    ++k;
  }
}

// Without an icon or a fill image the countdown still runs its full time and clears the handle.
// The handle's target has to outlive the routine, as it is written at the very end.
engine::Routine CarMove::IconCountdown(int icon, float total, engine::RoutineHandle* handle) {
  SuperUIMsg* super = SuperUIMsg::instance;
  engine::Ref<engine::GameObject> iconObj =
      super && icon < static_cast<int>(super->AllSpcialImg.size()) ? super->AllSpcialImg[static_cast<size_t>(icon)]
                                                                   : engine::Ref<engine::GameObject>();
  engine::Ref<engine::Image> fill;
  if (iconObj && iconObj->transform()->childCount() > 1)
    fill = iconObj->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>();
  float t = total;
  while (t > 0) {
    // Time is used up in whole steps: a total of 0.25 goes to 0.15, 0.05 and -0.05, so it takes
    // three waits, about 0.3 seconds.
    t -= kIconStep;
    if (fill && total > 0) fill->SetFillAmount(t / total);
    co_await engine::WaitSeconds(kIconStep);
  }
  if (iconObj) iconObj->SetActive(false);
  *handle = engine::RoutineHandle();
}

engine::Routine CarMove::RecoverMoveSpeed() {
  // The wait leaves room for the slowdown, so both together last SprintCarMoveSpeedTime: with 5
  // and 1 it waits 4 seconds and slows down during the fifth.
  co_await engine::WaitSeconds(SprintCarMoveSpeedTime - SprintdecreaseTime);
  if (Test* tuning = Test::_instance) {
    // The tween looks the instance up at each access, because it goes on after this routine ends
    // and the object may be gone by then.
    TweenSpeed = engine::Tween::To([] { return Test::_instance ? Test::_instance->PLayerMoveSpeed : 0.0f; },
                                   [](float v) {
                                     if (Test::_instance) Test::_instance->PLayerMoveSpeed = v;
                                   },
                                   LastCarMoveSpeed, SprintdecreaseTime)
                     .SetTarget(this);
    // The bullet speed returns at once, while the movement speed is still easing down.
    tuning->BulletSpeed = sprintBulletSpeedBefore_;
  }
  SprintPropCor_1 = engine::RoutineHandle();
  EnableBox(this, true);
}

engine::Routine CarMove::RecoverMoveSpeedInvi() {
  co_await engine::WaitSeconds(SprintCarMoveSpeedTime + SprintInvionMoveTime);
  isSprintInvin_1 = false;
  if (SprintEffect) SprintEffect->SetActive(false);
  // The state may return to normal only when neither the prop's invincibility (2) nor the revive's
  // (3) is still running.
  if (!isSprintInvin_2 && !isSprintInvin_3) state = NormalState();
  SprintPropCor_2 = engine::RoutineHandle();
}

engine::Routine CarMove::BulletChange() {
  co_await engine::WaitSeconds(BulletlargenTime);
  BulletisBig = false;
  BulltlargenCor = engine::RoutineHandle();
}

engine::Routine CarMove::PLayerChangeSize() {
  // Only the shrink is undone here; the saved widths stay in the list until ClearTimedEffects or
  // the next save empties it.
  co_await engine::WaitSeconds(PLayerShrinkMultipleTime);
  ShrinkPropCor = engine::RoutineHandle();
  transform()->SetLocalScale(shrinkScaleBefore_);
  SetTrailWidths(1);
}

engine::Routine CarMove::PLayerInvi() {
  co_await engine::WaitSeconds(PLayerInvincibleTime);
  InvinciblePropCor = engine::RoutineHandle();
  isSprintInvin_2 = false;
  // With the sprint still running the state is left for RecoverMoveSpeedInvi to end, but the
  // shield goes now unless the revive's invincibility needs it.
  if (!isSprintInvin_1) {
    if (isSprintInvin_3) co_return;  // the revive's invincibility keeps the shield
    state = NormalState();
  }
  if (!isSprintInvin_3 && ShieldEffect) ShieldEffect->SetActive(false);
}

engine::Routine CarMove::BackCommonBullt() {
  co_await engine::WaitSeconds(BulletBoomTime);
  FireBombPropCor = engine::RoutineHandle();
  isBoomBullet = false;
}

engine::Routine CarMove::CanUseflashBeforeOne() {
  co_await engine::WaitSeconds(2.0f);
  NoCanRelease = false;
}

engine::Routine CarMove::RecoverJump(engine::Ref<engine::GameObject> item) {
  co_await engine::WaitSeconds(1.0f);
  // The item may have been destroyed during the wait, hence the check on the reference.
  if (item)
    if (auto* anim = item->GetComponent<engine::Animator>()) anim->SetBool("ToJump", false);
}

engine::Routine CarMove::RecoverBulletSpeed() {
  co_await engine::WaitSeconds(4.0f);
  // Restores only a lifetime that is marked as saved; clearing the mark afterwards keeps an old
  // value from being written back twice.
  if (Test* tuning = Test::_instance; tuning && padLifetimeSaved_) tuning->BulletDestroyTime = padLifetimeBefore_;
  padLifetimeSaved_ = false;
}

engine::Routine CarMove::Startdecline() {
  co_await engine::WaitSeconds(0.2f);
  if (GameManager* run = GameManager::_instance) run->AllPLayerModleRun();
  // Kept in a member so that ClearTimedEffects can kill it: its completion would otherwise turn
  // isFireBullet off and start ReceiveNomal for a player who is out of play.
  jumpstagetween = engine::Tween::MoveY(transform(), 0, 0.5f).Ease(engine::Ease::Linear).OnComplete([this] {
    if (UIManager* board = UIManager::_instance) board->isFireBullet = false;
    StartRoutine("ReceiveNomal", ReceiveNomal());
  });
}

// Last step of the jump stage: 0.2 seconds of delay, 0.5 of descent and these 2 make about 2.7 in
// all. CloseJumpStageInv stops it by this routine's name.
engine::Routine CarMove::ReceiveNomal() {
  co_await engine::WaitSeconds(2.0f);
  state = NormalState();
  HideChild(3);
  NoCanRelease = false;
}

engine::Routine CarMove::HFplayerSpeed() {
  co_await engine::WaitSeconds(0.3f);
  GameManager* run = GameManager::_instance;
  if (run && run->PLayerModle) {
    engine::Transform* rig = run->PLayerModle->transform();
    // With DropPos.z at 100 the rig goes to z 140 and the camera to 115. The rig moves first
    // because the camera's place is read from it.
    rig->SetPosition({0, 0, DropPos.z + 40});
    if (engine::Camera* cam = engine::Camera::main())
      cam->transform()->SetPosition({rig->position().x, 21.2f, rig->position().z - 25});
  }
  transform()->SetLocalPosition({0, 0, 10});
  StartRoutine("StartRun", StartRun());
}

// Movement speed comes back here, about 0.8 seconds after HFplayerSpeed began (0.3 and then 0.5).
engine::Routine CarMove::StartRun() {
  co_await engine::WaitSeconds(0.5f);
  if (GameManager* run = GameManager::_instance)
    if (Test* tuning = Test::_instance) tuning->PLayerMoveSpeed = run->speed;
  isDrop = false;
  isEndBoss = true;
}

// Stops the routines before putting values back, so none of them can write afterwards. The
// player's scale is not restored here; that is left to the caller.
void CarMove::ClearTimedEffects(bool rigWasHidden) {
  // Routines are found by name: a new prop effect needs its name in kPropRoutines and its handle
  // in the list below.
  for (const char* name : kPropRoutines) StopRoutine(name);
  // The slowdown outlives its routine, so it has to be killed separately or it would keep writing
  // the movement speed.
  TweenSpeed.Kill();
  for (engine::RoutineHandle* h : {&SprintPropCor_1, &SprintPropCor_2, &BulltlargenCor, &ShrinkPropCor,
                                   &InvinciblePropCor, &FireBombPropCor, &SprintTimeCor, &BulletTimeCor,
                                   &ShrinkTimeCor, &InvincTimeCor, &FireBombTimeCor})
    *h = engine::RoutineHandle();
  // What the stopped effects would have put back at their ends.
  if (isSprintInvin_1) EnableBox(this, true);
  isSprintInvin_1 = false;
  // isSprintInvin_3 is not cleared, so this call does not end the revive's invincibility.
  isSprintInvin_2 = false;
  // An empty list means no widths were saved; clearing it after use keeps a later call from
  // writing old widths.
  if (!shrinkTrailsBefore_.empty()) {
    SetTrailWidths(1);
    shrinkTrailsBefore_.clear();
  }
  BulletisBig = false;
  isBoomBullet = false;
  // With the rig still in play this part is skipped, and the hop and pad routines run on to their
  // own ends.
  if (rigWasHidden || !gameObject()->activeInHierarchy()) {
    // The rig was out of play: the hop and pad routines stopped with it.
    jumpstagetween.Kill();
    JumpStageCor = engine::RoutineHandle();
    HFCor = engine::RoutineHandle();
    flashBeforeOneCor = engine::RoutineHandle();
    // The saved lifetime is dropped, not written back; on death DiedAndSuccessPlayerSkill has
    // already set BulletDestroyTime from the weapon's row.
    padLifetimeSaved_ = false;
    NoCanRelease = false;
  }
}

}  // namespace game
