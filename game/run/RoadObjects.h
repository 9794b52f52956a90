#pragma once
// What the road's objects (blocks, drop zones, bombs, bags, hazards, gold
// box) share: the run's skill energy, the coin counter, the score row, the
// pooled effects, explosions over a layer, the player's rig found once a
// frame, and moving a body so that what it meets is pushed.
#include <string>

#include "engine/gameobject.h"
#include "engine/math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class PlayerSkill;
struct StageModle;

namespace roadobjects {

// Tags and names the road's objects test.
inline const std::string kEnemy = "Enemy";
inline const std::string kCubeBarrier = "CubeBarrier";
inline const std::string kDropBarrier = "DropBarrier";
inline const std::string kRoad = "Road";
inline const std::string kBullet = "Bullet";
inline const std::string kMoneyPre = "MoneyPre";
inline const std::string kPlayerRig = "PLayerNow(Clone)";
inline const std::string kPlayerTag = "PlayerReal";

// A block the drop zone counts: tagged "Enemy" or "CubeBarrier".
bool IsBlock(const engine::GameObject* go);

// The run's skill component (the run controller's playerskill), or null.
PlayerSkill* RunSkill();
// One unit of skill energy unless a skill runs (IsFull); the skill bar's
// fill follows. Nothing without a skill component.
void AddSkillEnergy();

// The run's pick-up counter grows by `amount` and its text shows the new
// count in its shortest decimal form. Nothing without a run blackboard.
void AddDropCube(float amount);

// The stage row the level's blocks score from: the row after the current
// level's (entry LevelNum of the stage list). On the last level there is none:
// the current level's row is used, with one log line per level
// (CarMove::NextStageRow). Null without a stage list or a run blackboard.
const StageModle* ScoreRow();

// Counts a kill of the level: while a released skill runs (isshifangjineng)
// UseSkillDropEnemyCount + 1 and the level score + score_dazhao of the score
// row, otherwise DropEnemyCount + 1 and + score_normal. Every kill of a run
// (a block pushed off the road, a block or object a shot breaks) counts here.
void CountKill();

// A copy of the template pool's `key`, moved to `at`; nothing (and no copy)
// when the pool answers nothing.
engine::GameObject* PlaceEffect(const std::string& key, const engine::Vector3& at);

// Every body whose collider meets the sphere (`radius` around `centre`) on
// the layers of `layerMask` receives an explosion of `power`, centre
// `centre`, radius `radius`, with the upward modifier `upwards`, `times`
// times in a row; colliders in the engine's order, each body only when the
// collider's object has one. With `holdEnemies` an "Enemy" block's body is
// made kinematic before its push. Allocation-free once warm.
void Explode(const engine::Vector3& centre, float radius, int layerMask, float power, float upwards, int times = 1,
             bool holdEnemies = false);

// The player's rig ("PLayerNow(Clone)"), looked up by name once a frame for
// every road object that asks; null while there is none.
engine::GameObject* PlayerRig();

// Puts a body at a pose over the next physics step: a kinematic body travels
// there and pushes what it meets; without a body the transform is set.
void MoveBody(engine::Transform* t, engine::Rigidbody* body, const engine::Vector3& position);
void TurnBody(engine::Transform* t, engine::Rigidbody* body, const engine::Quaternion& rotation);

// A number as the shortest decimal text that reads back as it (12, 12.5).
std::string ShortNumber(float v);

}  // namespace roadobjects
}  // namespace game
