// The skills that move the rig: the jump-assault (a hop over the road with a
// blast at take-off and landing; in a boss fight a leap onto the boss) and the
// sprint (fast, invincible, not firing; in a boss fight a one-second dash).
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/Test.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/run/RoadObjects.h"
#include "game/run/SuperMode.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Blast.h"
#include "game/weapons/CleanScreen.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

namespace {

namespace ro = roadobjects;

void Sfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(type);
}

void SetState(CarState s) {
  if (CarMove* car = CarMove::_instance) car->state = s;
}
// Run, or TestInvincible while the administrator's invincibility is on.
void RunOrTestInvincible() {
  // Ending a skill must not switch off the administrator's setting, so the state to return to is
  // chosen here and not fixed to Run.
  const bool inv = SuperMode::Instance && SuperMode::Instance->Invinicible == 1;
  SetState(inv ? CarState::TestInvincible : CarState::Run);
}

void SetSpeed(float v) {
  if (Test* t = Test::_instance) t->PLayerMoveSpeed = v;
}
float RunSpeed() { return GameManager::_instance ? GameManager::_instance->speed : 0; }

// The board's flag reads the other way round from its name: true holds the fire and false lets it
// resume.
void PauseFiring(bool paused) {
  if (UIManager* board = UIManager::_instance) board->isFireBullet = paused;
}

// The rig's player object's body (rig child 0).
engine::Rigidbody* PlayerBody() {
  engine::GameObject* rig = ro::PlayerRig();
  if (!rig || rig->transform()->childCount() == 0) return nullptr;
  return rig->transform()->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody>();
}
// This is the body on CarMoveObj, used by the boss variants; the road hop locks PlayerBody
// instead. Each must be released by the path that locked it.
engine::Rigidbody* CarMoveBody() {
  GameManager* run = GameManager::_instance;
  return run && run->CarMoveObj ? run->CarMoveObj->GetComponent<engine::Rigidbody>() : nullptr;
}
void SetKinematic(engine::Rigidbody* body, bool on) {
  if (body) body->SetIsKinematic(on);
}

// Concerns one model only; for others the call does nothing, so callers need not check.
void ShowThread(bool on, const engine::GameObject* model) {
  if (model->name != "body_mod_39") return;
  if (CarMove* car = CarMove::_instance; car && car->ZhiZhuSi) car->ZhiZhuSi->SetActive(on);
}

void Pooled(const char* key, const engine::Vector3& at) {
  // A failed first placement is tried once more, and the second result is ignored.
  if (!ro::PlaceEffect(key, at)) ro::PlaceEffect(key, at);
}

// Used at take-off as well as at touchdown, at the position of the model.
void Landing(const engine::GameObject* model) {
  GameManager* run = GameManager::_instance;
  if (!run || !run->QiangXiBoom) return;
  engine::GameObject* blast = engine::Instantiate(run->QiangXiBoom.get(), model->transform()->position(), {});
  blast->SetActive(true);  // the scene's copy is parked
}

engine::Transform* Cam() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->transform() : nullptr;
}

bool InBossFight() { return CarMove::_instance && CarMove::_instance->isBossBired; }

// Child 18 is switched for every character; variants 1, 2 and 3 add child 19, 25 or 26. Any other
// variant stops at child 18 and leaves the full-bar effect alone.
void ShowVariantEffect(const PlayerSkill& skill, bool on) {
  if (engine::GameObject* fx = skill.RigChild(18)) fx->SetActive(on);
  const int variant = PlayerSkill::EffectVariant();
  const int child = variant == 1 ? 19 : variant == 2 ? 25 : variant == 3 ? 26 : -1;
  if (child < 0) return;
  if (engine::GameObject* fx = skill.RigChild(child)) fx->SetActive(on);
  if (on)
    if (CarMove* car = CarMove::_instance; car && car->SkillFullEff) car->SkillFullEff->SetActive(false);
}

}  // namespace

// Has to run before the new skill sets its state, or the timer of an older phase could end the new
// invincibility early.
void PlayerSkill::TimerCancels() {
  if (CarMove* car = CarMove::_instance) {
    car->CloseJumpStageInv();
    car->CloseInv();
  }
  if (CleanScreen* clean = CleanScreen::_instance) clean->CloseCleanInv();
  if (UIManager* board = UIManager::_instance) board->CloseInv();
}

// ---- jump-assault ------------------------------------------------------------------

void PlayerSkill::ReleaseJumpAssault() {
  UIManager* board = UIManager::_instance;
  const Localization& texts = DataCtrl::Instance().LocalizationData;
  // The leap onto a boss takes its own path: it never sets jumpPending_, and flyBoss calls the
  // common end directly.
  if (InBossFight()) {
    if (board && board->SkillDes) board->SkillDes->text = texts.flashBeforeOne;
    SetKinematic(CarMoveBody(), true);
    ShowThread(false, gameObject());
    PropUI(2, 4);
    ShowAllUIsprites(7);
    if (GameManager* run = GameManager::_instance; run && run->CarMoveObj)
      if (auto* anim = run->CarMoveObj->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    SetState(CarState::Invincible);
    moveRoutine_ = StartRoutine("flyBoss", flyBoss());
    return;
  }
  TimerCancels();
  Landing(gameObject());
  const engine::Vector3 at = transform()->position();
  const int variant = EffectVariant();
  if (variant == 1) Pooled("Boom_D", at);
  if (variant == 2) Pooled("zhuixing1", at);
  if (board && board->SkillDes) board->SkillDes->text = texts.flashBeforeOne;
  SetSpeed(34);
  ShowThread(false, gameObject());
  Sfx(AudioSFXType::GaoTiao);
  // Near the finish there is no hop: the skill stays released until the reset.
  if (engine::GameObject* end = engine::Find("End(Clone)"); end && transform()->parent()) {
    // A distance of exactly 70 also counts as near. By now the speed is 34 and the take-off
    // effects have played, but the state, firing, banner and jumpPending_ are untouched, so there
    // is no landing to undo.
    if (engine::Distance(end->transform()->position(), transform()->parent()->position()) <= kNearFinish) return;
  }
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("Run", false);
  JumpAnddecline_Boom();
  PauseFiring(true);
  SetState(CarState::Invincible);
  PropUI(2, 4);
  ShowAllUIsprites(7);
  SetKinematic(PlayerBody(), true);
  // Armed only once the hop is certain; EndJumpAssault relies on it to run its steps a single
  // time.
  jumpPending_ = true;
  engine::GameObject* rig = ro::PlayerRig();
  if (engine::Transform* cam = Cam()) {
    // Both camera targets come from one reading taken before the tweens start moving it.
    const engine::Vector3 c = cam->position();
    engine::Tween::Rotate(cam, {45, 0, 0}, 0.3f);
    engine::Tween::MoveY(cam, c.y + 30, 0.3f);
    engine::Tween::MoveZ(cam, c.z + 26, 0.3f);
  }
  if (rig) {
    // The tween moves the rig, not this component, so the callback checks that the component still
    // exists before using it.
    engine::Ref<PlayerSkill> self = this;
    engine::Tween::MoveY(rig->transform(), 30, 0.3f).OnComplete([self] {
      if (self) self->moveRoutine_ = self->StartRoutine("Startdecline", self->Startdecline());
    }).SetTarget(this);
  }
}

void PlayerSkill::JumpAnddecline_Boom() {
  // Objects are searched within 8 units, while the force itself is given a radius of 30.
  Blast(transform()->position(), 8, engine::LayerMask::GetMask({"cubes"}), 600000, 30, 10);
}

engine::Routine PlayerSkill::Startdecline() {
  // The hop takes 0.3 s up, this 0.3 s wait and 0.7 s down, 1.3 s in all. With a camera, 0.8 s of
  // rotation and the 1 s in CloseShanXian follow, so the common end starts about 3.1 s after
  // take-off.
  co_await engine::WaitSeconds(0.3f);
  if (GameManager* run = GameManager::_instance) run->AllPLayerModleRun();
  engine::Transform* cam = Cam();
  if (cam) engine::Tween::MoveZ(cam, cam->position().z - 10, 0.2f);
  engine::GameObject* rig = ro::PlayerRig();
  if (!rig) co_return;
  engine::Ref<PlayerSkill> self = this;
  engine::Tween::MoveY(rig->transform(), 0, 0.7f).Ease(engine::Ease::Linear).OnComplete([self] {
    if (!self) return;
    PlayerSkill* s = self.get();
    Landing(s->gameObject());
    ShowThread(true, s->gameObject());
    Sfx(AudioSFXType::GaoTiao);
    const engine::Vector3 at = s->transform()->position();
    const int variant = EffectVariant();
    if (variant == 1) Pooled("Boom_D", at);
    if (variant == 2) Pooled("zhuixing2", at);
    s->JumpAnddecline_Boom();
    engine::Transform* c = Cam();
    // Firing resumes at touchdown, while the invincible state lasts until CloseShanXian.
    PauseFiring(false);
    // The camera's rotation normally starts the last stage; with no camera it is started directly,
    // or the skill would never end.
    if (!c) {
      s->moveRoutine_ = s->StartRoutine("CloseShanXian", s->CloseShanXian());
      return;
    }
    engine::Tween::MoveZ(c, c->position().z - 10, 0.2f);
    const float y = c->position().y;
    // Takes back the 30 units the camera rose at take-off.
    engine::Tween::MoveY(c, y - 30, 0.5f).Ease(engine::Ease::Linear).OnComplete([c] {
      engine::Tween::MoveZ(c, c->position().z + 25, 0.2f);
    });
    engine::Tween::Rotate(c, {20, 0, 0}, 0.8f).OnComplete([self] {
      if (self) self->moveRoutine_ = self->StartRoutine("CloseShanXian", self->CloseShanXian());
    }).SetTarget(s);
  }).SetTarget(this);
}

void PlayerSkill::EndJumpAssault() {
  // Reached from both the normal landing and CloseShanXianInv; whichever comes second finds the
  // flag cleared and does nothing.
  if (!jumpPending_) return;
  jumpPending_ = false;
  StartRoutine("AllSkillevent", AllSkillevent());
  SetKinematic(PlayerBody(), false);
  // The jump speed is held for one more second, until HuiFuPLayerSpeed sets the run's own speed.
  SetSpeed(34);
  StartRoutine("HuiFuPLayerSpeed", HuiFuPLayerSpeed());
}

engine::Routine PlayerSkill::CloseShanXian() {
  co_await engine::WaitSeconds(1.0f);
  // The state is set here and not in EndJumpAssault, because a caller that cuts the landing short
  // sets its own.
  RunOrTestInvincible();
  EndJumpAssault();
}

engine::Routine PlayerSkill::HuiFuPLayerSpeed() {
  co_await engine::WaitSeconds(1.0f);
  SetSpeed(RunSpeed());
}

void PlayerSkill::CloseShanXianInv() {
  // Stopped first, so the waiting routine can't later overwrite the state of the phase that
  // interrupted it.
  StopRoutine("CloseShanXian");
  // A cut-short landing still ends the skill; the canceller sets the state.
  EndJumpAssault();
}

engine::Routine PlayerSkill::flyBoss() {
  // The leap itself is played by the animator enabled in ReleaseJumpAssault; this wait gives it
  // 1.2 s before the hit lands.
  co_await engine::WaitSeconds(1.2f);
  ShowThread(false, gameObject());
  SetState(CarState::Run);
  StartRoutine("AllSkillevent", AllSkillevent());
  GameManager* run = GameManager::_instance;
  if (run && run->CarMoveObj)
    if (auto* anim = run->CarMoveObj->GetComponent<engine::Animator>()) anim->SetEnabled(false);
  // May be null, as for boss numbers WithGroundBoss does not handle; the steps below allow for
  // that.
  engine::GameObject* hit = BossHitEffect();
  const int boss = DataCtrl::Instance().BossTypeNum;
  if (run && run->BossTarget && boss >= 0 && boss <= 6) {
    if (hit) {
      hit->SetActive(true);
      if (auto* fx = hit->GetComponent<engine::ParticleSystem>()) fx->Play();
    }
    SkillReduceBossHp(6);
  }
  // Started even without a hit effect, because this routine also releases the body locked at the
  // leap.
  StartRoutine("CloseBossHiteff", CloseBossHiteff(hit));
}

engine::Routine PlayerSkill::CloseBossHiteff(engine::GameObject* hitEffect) {
  // The boss may be destroyed during the wait, so the effect is held through a reference that is
  // checked again afterwards.
  engine::Ref<engine::GameObject> hit = hitEffect;
  co_await engine::WaitSeconds(0.5f);
  if (hit) hit->SetActive(false);
  SetKinematic(CarMoveBody(), false);
}

// ---- sprint --------------------------------------------------------------------------

void PlayerSkill::ReleaseSprint() {
  const bool fight = InBossFight();
  const int boss = DataCtrl::Instance().BossTypeNum;
  if (fight) {
    if (engine::Rigidbody* body = CarMoveBody()) {
      // Only this boss number changes the constraints; recoverInv sets them to 112 when the
      // sprint's invincibility ends.
      if (boss == 3) body->SetConstraints(126);
      body->SetIsKinematic(true);
    }
  }
  TimerCancels();
  // In a fight the dash is used, except against boss 3 while it is not stunned. Boss 1 gives
  // SkillChongCi; boss 3, with BossStunned returning false, gives ChongCi, as does the open road.
  if (fight && !(boss == 3 && !BossStunned())) SkillChongCi();
  else ChongCi();
}

void PlayerSkill::ChongCi() {
  PropUI(0, 5);
  ShowAllUIsprites(0);
  if (UIManager* board = UIManager::_instance; board && board->SkillDes)
    board->SkillDes->text = DataCtrl::Instance().LocalizationData.pressanattack;
  // No end is scheduled in this method. OnBannerSkill starts RecoverMoveSpeed and huifuzidan,
  // which restore speed, firing and state.
  PauseFiring(true);
  // The sprint speed is a multiple of the base 30: a factor of 2 gives 60.
  if (Test* t = Test::_instance) t->PLayerMoveSpeed = LastCarMoveSpeed * t->SprintCarMoveSpeed;
  SetState(CarState::SprintInvincible);
  ShowVariantEffect(*this, true);
  UtilsCtrl::Vibrate(0);
  // Keeps Update from showing the full-bar effect over the sprint's own.
  isReleaseBQs = false;
}

void PlayerSkill::SkillChongCi() {
  // Makes Update hold the camera behind the model until SprintBoss clears the flag.
  isBossLvSprint = true;
  PropUI(0, 5);
  ShowAllUIsprites(0);
  if (UIManager* board = UIManager::_instance; board && board->SkillDes)
    board->SkillDes->text = DataCtrl::Instance().LocalizationData.pressanattack;
  ShowVariantEffect(*this, true);
  UtilsCtrl::Vibrate(0);
  isReleaseBQs = false;
  // The run stands still, since the tween below carries the model to the boss.
  SetSpeed(0);
  PauseFiring(true);
  // Switched off for the dash so that the boss may be reached; SprintBoss turns it on again.
  SetBossKeepDistance(false);
  SkillReduceBossHp(4);
  GameManager* run = GameManager::_instance;
  if (run && run->PLayerModle && run->BossTarget) {
    engine::Transform* m = run->PLayerModle->transform();
    const engine::Vector3 p = m->position();
    // Only z changes, and the one second matches the wait in SprintBoss, so speed and state return
    // on arrival.
    engine::Tween::Move(m, {p.x, p.y, run->BossTarget->transform()->position().z}, 1);
  }
  SetState(CarState::Invincible);
  moveRoutine_ = StartRoutine("SprintBoss", SprintBoss());
}

engine::Routine PlayerSkill::SprintBoss() {
  co_await engine::WaitSeconds(1.0f);
  SetSpeed(RunSpeed());
  SetBossKeepDistance(true);
  PauseFiring(false);
  SetState(CarState::Run);
  isBossLvSprint = false;
  // The banner's event starts RecoverMoveSpeed for this kind too, which asks for the common end
  // again; commonEndDue_ makes the later request harmless.
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::RecoverMoveSpeed() {
  // The same duration drives SprintCD, so the bar runs empty as the sprint ends. Without Test the
  // wait is 0.
  co_await engine::WaitSeconds(Test::_instance ? Test::_instance->SprintSpeedTime : 0);
  // Back to the run's own speed (the sprint ran at a multiple of LastCarMoveSpeed).
  SetSpeed(RunSpeed());
  RestoreBulletSpeed();
  ShowVariantEffect(*this, false);
  if (CarMove* car = CarMove::_instance) car->isSprintInvin_1 = false;
  // Speed drops now, but the invincible state stays for one more second so that the player is not
  // hit while slowing down.
  moveRoutine_ = StartRoutine("recoverInv", recoverInv());
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::huifuzidan() {
  // Counted from the banner's event and not tied to SprintSpeedTime, so a longer sprint gets its
  // fire back before it ends.
  co_await engine::WaitSeconds(1.5f);
  PauseFiring(false);
}

engine::Routine PlayerSkill::recoverInv() {
  co_await engine::WaitSeconds(1.0f);
  if (SuperMode::Instance && SuperMode::Instance->Invinicible == 1) {
    SetState(CarState::TestInvincible);
    co_return;
  }
  SetState(CarState::Run);
  // On the open road ReleaseSprint locked no body, so there is nothing to release.
  if (!InBossFight()) co_return;
  if (engine::Rigidbody* body = CarMoveBody()) {
    if (DataCtrl::Instance().BossTypeNum == 3) body->SetConstraints(112);
    body->SetIsKinematic(false);
  }
}

// Stops only the last second of invincibility. RecoverMoveSpeed requests the common end right
// after starting that timer, so the skill still finishes, and the caller has to set the next
// state.
void PlayerSkill::CloseSpriteInv() { StopRoutine("recoverInv"); }

}  // namespace game
