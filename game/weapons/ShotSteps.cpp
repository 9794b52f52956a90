/*
 * Small helpers that look up the pool, audio, UI, run and tuning singletons on each call and
 * quietly do nothing, or return null, false or 0, when one is absent. Effects go through Pooled
 * and then Effect, which places the copy. Skill queries read the run's PlayerSkill afresh, so
 * their answer can change from one frame to the next. Target pointers are not checked, so callers
 * must pass a live object.
 */
#include "game/weapons/ShotSteps.h"

#include "engine/animator.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/services/Test.h"
#include "game/run/GameManager.h"
#include "game/run/RoadObjects.h"
#include "game/ui/UIManager.h"
#include "game/weapons/PlayerSkill.h"

namespace game::shotsteps {

engine::GameObject* Pooled(const std::string BulletManager::*key, bool retry) {
  BulletManager* pool = BulletManager::_Instance;
  if (!pool) return nullptr;
  engine::GameObject* copy = pool->GetGameObjectInDic(pool->*key);
  // The second request is made only after an empty first answer, so at most one copy is taken.
  if (!copy && retry) copy = pool->GetGameObjectInDic(pool->*key);
  return copy;
}

engine::GameObject* Effect(const std::string BulletManager::*key, const engine::Vector3& at, bool retry) {
  engine::GameObject* copy = Pooled(key, retry);
  if (copy) copy->transform()->SetPosition(at);
  return copy;
}

void Sfx(AudioSFXType type) {
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(type);
}

void Spark(const engine::GameObject* target, float height) {
  const engine::Vector3 p = target->transform()->position();
  Effect(&BulletManager::ValueLvEff2, {p.x, height, p.z - 1.5f});
}

void PsyesisMarker(const engine::GameObject* target) {
  if (Active(SkillType::Psyesis)) Effect(&BulletManager::Psyesis, target->transform()->position());
}

void Lift(engine::GameObject* target) {
  const engine::Vector3 p = target->transform()->position();
  Effect(&BulletManager::Telekinesis_02, {p.x, 0.3f, p.z});
  // Only x and z are kept from the start position; the tween has no completion step and leaves the
  // target's body as it was.
  engine::Tween::Move(target->transform(), {p.x, 15, p.z}, 0.8f);
}

void DamageNumber(int amount, const engine::GameObject* target) {
  if (GameManager* run = GameManager::_instance) run->BiaoXue(amount, target->transform());
}

void HitFeedback() {
  static const std::string kRoutine = "ShowCollisonVoice_0";  // made once: a hit allocates nothing
  UIManager* board = UIManager::_instance;
  // A non-zero id means the routine is still pending, so further hits are dropped, not queued,
  // until Cor_0 is back at 0.
  if (!board || board->Cor_0.id() != 0) return;
  board->Cor_0 = board->StartRoutine(kRoutine, board->ShowCollisonVoice_0());
}

void CoinFlags() {
  UIManager* board = UIManager::_instance;
  if (!board) return;
  if (board->MoneyAni) board->MoneyAni->SetBool("IsPLayer", true);
  if (board->MoneyLVTextAni) board->MoneyLVTextAni->SetBool("Move", true);
}

bool EffectActive() {
  const PlayerSkill* skill = roadobjects::RunSkill();
  return skill && skill->isRapidBulletEff;
}

// Both conditions matter: CurrentSkill alone can name a skill whose shot effect has not begun or
// has already ended.
bool Active(SkillType s) {
  const PlayerSkill* skill = roadobjects::RunSkill();
  return skill && skill->isRapidBulletEff && skill->CurrentSkill == s;
}

float RunAttack() {
  const Test* tuning = Test::_instance;
  return tuning ? tuning->BulletAttack : 0;
}

}  // namespace game::shotsteps
