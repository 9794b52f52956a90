/*
 * Free functions the road's objects call for scoring, effects, explosions and body moves. They
 * reach the run through the instances of UIManager, GameManager, CarMove and BulletManager, and
 * most of the state they change belongs to those. Two engine singletons hold their own state: the
 * collider list of an explosion and the rig found this frame.
 */
#include "game/run/RoadObjects.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/instance.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Blast.h"
#include "game/weapons/PlayerSkill.h"

namespace game::roadobjects {

namespace {

// The colliders of the last query of an explosion that holds blocks, kept across calls.
struct ExplosionScratch {
  std::vector<engine::Collider*> hits;
};

// The rig as found in the current frame.
struct RigSeen {
  // Starts at -1 so that the first call, at frame 0 or later, does a lookup.
  int64_t frame = -1;
  engine::Ref<engine::GameObject> rig;
};

}  // namespace

bool IsBlock(const engine::GameObject* go) { return go && (go->CompareTag(kEnemy) || go->CompareTag(kCubeBarrier)); }

PlayerSkill* RunSkill() {
  GameManager* gm = GameManager::_instance;
  return gm ? gm->playerskill.get() : nullptr;
}

void AddSkillEnergy() {
  if (PlayerSkill* skill = RunSkill()) skill->AddEnergy();
}

void AddDropCube(float amount) {
  UIManager* ui = UIManager::_instance;
  if (!ui) return;
  // The count grows even when there is no text to show it.
  ui->DropCubeNum += amount;
  if (ui->DropMoneyText) ui->DropMoneyText->text = ShortNumber(ui->DropCubeNum);
}

const StageModle* ScoreRow() {
  UIManager* ui = UIManager::_instance;
  return ui ? CarMove::NextStageRow(ui->LevelNum) : nullptr;
}

void CountKill() {
  UIManager* ui = UIManager::_instance;
  if (!ui) return;
  const PlayerSkill* skill = RunSkill();
  const StageModle* row = ScoreRow();
  // Read once, so the kill counter and the score always take the same side. The counter rises even
  // without a car or a score row; the score needs both.
  const bool skillKill = skill && skill->isshifangjineng;
  if (skillKill) ui->UseSkillDropEnemyCount += 1;
  else ui->DropEnemyCount += 1;
  if (CarMove* car = CarMove::_instance)
    if (row) car->CurrentLvScore += static_cast<float>(skillKill ? row->score_dazhao : row->score_normal);
}

engine::GameObject* PlaceEffect(const std::string& key, const engine::Vector3& at) {
  BulletManager* pool = BulletManager::_Instance;
  engine::GameObject* effect = pool ? pool->GetGameObjectInDic(key) : nullptr;
  if (effect) effect->transform()->SetPosition(at);
  return effect;
}

void Explode(const engine::Vector3& centre, float radius, int layerMask, float power, float upwards, int times,
             bool holdEnemies) {
  // Without holding, each pass is left to Blast. The path below walks the colliders itself because
  // it must change a body's state before pushing it.
  if (!holdEnemies) {
    for (int k = 0; k < times; ++k) Blast(centre, radius, layerMask, power, radius, upwards);
    return;
  }
  std::vector<engine::Collider*>& hits = engine::Singleton<ExplosionScratch>().hits;
  for (int k = 0; k < times; ++k) {
    engine::Physics::OverlapSphere(centre, radius, hits, layerMask);
    for (engine::Collider* c : hits) {
      auto* body = c->gameObject()->GetComponent<engine::Rigidbody>();
      if (!body) continue;
      if (c->gameObject()->CompareTag(kEnemy)) body->SetIsKinematic(true);
      body->AddExplosionForce(power, centre, radius, upwards);
    }
  }
  // Drops the collider pointers so none is kept past the call, while the vector keeps its capacity
  // for the next explosion.
  hits.clear();
}

engine::GameObject* PlayerRig() {
  RigSeen& seen = engine::Singleton<RigSeen>();
  const int64_t frame = engine::Time::frameCount();
  // A failed lookup is remembered too: a rig created later in this frame is found from the next
  // one.
  if (seen.frame != frame) {
    seen.frame = frame;
    seen.rig = engine::Find(kPlayerRig);
  }
  engine::GameObject* rig = seen.rig.get();
  // The active state is tested on each call, not cached, so a rig switched off in mid-frame is
  // null at once.
  return rig && rig->activeInHierarchy() ? rig : nullptr;
}

void MoveBody(engine::Transform* t, engine::Rigidbody* body, const engine::Vector3& position) {
  if (body) body->MovePosition(position);
  else t->SetPosition(position);
}

void TurnBody(engine::Transform* t, engine::Rigidbody* body, const engine::Quaternion& rotation) {
  if (body) body->MoveRotation(rotation);
  else t->SetRotation(rotation);
}

std::string ShortNumber(float v) {
  char buf[32];
  // Without a format or precision to_chars writes the shortest text that reads back as the same
  // float, which fits in 32 characters. It adds no terminator, so the string is built up to r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace game::roadobjects
