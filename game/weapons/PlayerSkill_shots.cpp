// The timed shot kinds: each overwrites the run's shot values at the release,
// turns on its shot effect, and its end routine (started by the banner's
// event) waits the kind's time, puts the run's start values back and runs the
// common end.
#include "engine/routine.h"
#include "game/core/services/Test.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/player/CarMove.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

namespace {

// Null until a Test instance exists, so callers check the pointer before writing shot values
// through it.
Test* Tuning() { return Test::_instance; }
// Reads the duration from the live Test instance at the moment a wait is set up, so a later change
// to the field does not alter a wait already running. Without an instance it gives 0 and the end
// routine goes on without a real delay.
float TimeOf(float Test::*field) { return Test::_instance ? Test::_instance->*field : 0; }

}  // namespace

// Changes the shared state that bullets and contacts poll: Test's shot values, CarMove's fire
// settings and isRapidBulletEff. A null Test or CarMove skips just its own writes, so the effect
// flag still gets set. Nothing is undone here, so any value newly changed in a case also needs
// restoring in that kind's end routine.
void PlayerSkill::ReleaseShotKind() {
  Test* t = Tuning();
  CarMove* car = CarMove::_instance;
  switch (CurrentSkill) {
    case SkillType::BulletLargen:
      if (car) car->isAddHeavy = true;
      isRapidBulletEff = true;
      UtilsCtrl::Vibrate(0);
      isReleaseBQs = true;
      break;
    case SkillType::ScatBullet:
      isRapidBulletEff = true;
      if (car) car->BulletFirePosType = 3;
      if (t) {
        t->BulletSpeed = 150;
        t->BulletInstance = 0.3f;
        t->BulletDestroyTime = 1.5f;
      }
      UtilsCtrl::Vibrate(0);
      isReleaseBQs = true;
      break;
    case SkillType::RapidFire: {
      // The comparison is with the exact object name; any other name gets the slower pair, 0.05
      // and 280 instead of 0.02 and 350.
      const bool fast = gameObject()->name == "body_mod_16";
      if (t) {
        t->BulletInstance = fast ? 0.02f : 0.05f;
        t->BulletSpeed = fast ? 350.0f : 280.0f;
        t->BulletDestroyTime = 0.4f;
      }
      isRapidBulletEff = true;
      UtilsCtrl::Vibrate(0);
      isReleaseBQs = true;
      break;
    }
    case SkillType::ScatteringFire:
      if (car) car->BulletFirePosType = 5;
      if (t) t->BulletDestroyTime = 1;
      isRapidBulletEff = true;
      isReleaseBQs = true;
      break;
    case SkillType::Psyesis: {
      isRapidBulletEff = true;
      if (t) t->BulletInstance = 0.05f;
      const int variant = EffectVariant();
      // Variants 2 and 3 switch on a rig child, 24 and 20 in that order, and leave isReleaseBQs
      // false. PsyesisNomorl repeats this index choice to switch the child off, so the two must
      // stay in step.
      if (variant == 3 || variant == 2) {
        isReleaseBQs = false;
        if (engine::GameObject* fx = RigChild(variant == 3 ? 20 : 24)) fx->SetActive(true);
      } else {
        isReleaseBQs = true;
      }
      break;
    }
    case SkillType::Annihilate:
      // The shot values below change at once, but isRapidBulletEff follows 0.5 s later from
      // DestroyObj, so bullets keep their plain look until then.
      StartRoutine("DestroyObj", DestroyObj());
      if (t) {
        t->BulletInstance = 0.1f;
        t->BulletDestroyTime = 1.2f;
        t->BulletSpeed = 180;
      }
      break;
    case SkillType::SiBaDa:
      if (t) t->BulletInstance = 1;
      isRapidBulletEff = true;
      break;
    default: break;
  }
}

// Sets the flag without checking whether the skill is still running, so this delay has to run out
// before Annihilate clears the flag.
engine::Routine PlayerSkill::DestroyObj() {
  co_await engine::WaitSeconds(0.5f);
  isRapidBulletEff = true;
}

// BulletLargen overwrites no Test value at release, so clearing the two flags is enough before the
// common end starts.
engine::Routine PlayerSkill::BulletChange() {
  co_await engine::WaitSeconds(TimeOf(&Test::BulletlargenTime));
  if (CarMove* car = CarMove::_instance) car->isAddHeavy = false;
  isRapidBulletEff = false;
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::ThreeBulletToCommonBullt() {
  co_await engine::WaitSeconds(TimeOf(&Test::ThreeBulletTime));
  // Goes back to 1 whatever the type was before the release put 3 there.
  if (CarMove* car = CarMove::_instance) car->BulletFirePosType = 1;
  isRapidBulletEff = false;
  RestoreBulletSpeed();
  RestoreBulletDestroyTime();
  RestoreBulletInstance();
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::ReturnRapidFire() {
  co_await engine::WaitSeconds(TimeOf(&Test::ReturnRapidFireTime));
  isRapidBulletEff = false;
  RestoreBulletInstance();
  RestoreBulletSpeed();
  RestoreBulletDestroyTime();
  StartRoutine("AllSkillevent", AllSkillevent());
}

// The release changed only BulletDestroyTime and the fire position type, but all three shot values
// are put back to the run's start.
engine::Routine PlayerSkill::ScatteringFire() {
  co_await engine::WaitSeconds(TimeOf(&Test::ScatteringFireTime));
  isRapidBulletEff = false;
  if (CarMove* car = CarMove::_instance) car->BulletFirePosType = 1;
  RestoreBulletInstance();
  RestoreBulletSpeed();
  RestoreBulletDestroyTime();
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::PsyesisNomorl() {
  co_await engine::WaitSeconds(TimeOf(&Test::PsyesisTime));
  // The variant is read again after the wait, not remembered from the release, so it must still be
  // the same for the right rig child to be switched off.
  const int variant = EffectVariant();
  if (variant == 3 || variant == 2)
    if (engine::GameObject* fx = RigChild(variant == 3 ? 20 : 24)) fx->SetActive(false);
  RestoreBulletInstance();
  isRapidBulletEff = false;
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::Annihilate() {
  co_await engine::WaitSeconds(TimeOf(&Test::AnnihilateTime));
  isRapidBulletEff = false;
  RestoreBulletInstance();
  RestoreBulletDestroyTime();
  RestoreBulletSpeed();
  StartRoutine("AllSkillevent", AllSkillevent());
}

engine::Routine PlayerSkill::SiBaDaBulletChange() {
  co_await engine::WaitSeconds(TimeOf(&Test::sibada));
  // BulletInstance is the one Test value the release changed for this kind.
  RestoreBulletInstance();
  if (CarMove* car = CarMove::_instance) car->isAddHeavy = false;
  isRapidBulletEff = false;
  StartRoutine("AllSkillevent", AllSkillevent());
}

}  // namespace game
