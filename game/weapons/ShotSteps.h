#pragma once
// The steps that the projectiles' contacts share (and the area shots and the
// boss hits use too): pooled effects, sounds, sparks, the telekinesis lift,
// the damage number, the hit feedback, the coin display's flags and what the
// run's skill is doing.
#include <string>

#include "engine/gameobject.h"
#include "engine/math.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/weapons/SkillType.h"

namespace game::shotsteps {

// A copy of the pool's key `key` (a BulletManager key field), or null. The
// pool answers nothing the first time it meets a key; `retry` asks again.
engine::GameObject* Pooled(const std::string BulletManager::*key, bool retry = false);
// That copy moved to `at`, when the pool gives one.
engine::GameObject* Effect(const std::string BulletManager::*key, const engine::Vector3& at, bool retry = false);
void Sfx(AudioSFXType type);
// The spark "ValueLvEff2" at (x, height, z - 1.5) of `target`.
void Spark(const engine::GameObject* target, float height);
// While a Psyesis effect is active, the "Psyesis" marker at `target`.
void PsyesisMarker(const engine::GameObject* target);
// The telekinesis lift: "Telekinesis_02" at (x, 0.3, z), and `target` moved up to y 15 over 0.8 s.
void Lift(engine::GameObject* target);
// The run controller's floating damage number at `target`.
void DamageNumber(int amount, const engine::GameObject* target);
// The hit feedback: the blackboard's 0.05 s routine, at most one pending.
void HitFeedback();
// The coin display's animation flags ("IsPLayer" of MoneyAni, "Move" of MoneyLVTextAni).
void CoinFlags();
// A skill's shot effect is active; the effect of skill `s` is.
bool EffectActive();
bool Active(SkillType s);
// The run's attack value (BulletAttack of Test).
float RunAttack();

}  // namespace game::shotsteps
