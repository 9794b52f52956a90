/*
 * Keeps one shell's z tied to the runner and turns its road contact into an explosion. Start fixes
 * its end in advance, Update rewrites z alone, and OnCollisionEnter answers only to objects tagged
 * "Road".
 */
#include "game/weapons/sbdSkillBullet.h"

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/weapons/Blast.h"

namespace game {

ENGINE_REGISTER(sbdSkillBullet)

void sbdSkillBullet::Start() { engine::Destroy(gameObject(), kLifetime); }

void sbdSkillBullet::Update() {
  const CarMove* player = CarMove::_instance;
  const GameManager* run = GameManager::_instance;
  if ((player && player->isBossBired) || !run || !run->PLayerModle) return;
  engine::Vector3 p = transform()->localPosition();
  // x and y go back as read, so tweens on the height are not undone.
  p.z = run->PLayerModle->transform()->position().z + 50;
  transform()->SetLocalPosition(p);
}

void sbdSkillBullet::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject() || c.gameObject()->tag != "Road") return;
  const engine::Vector3 at = transform()->position();
  if (BulletManager* pool = BulletManager::_Instance) {
    engine::GameObject* effect = pool->GetGameObjectInDic(pool->sbd);
    // A null answer gets a second try; with none the blast still happens.
    if (!effect) effect = pool->GetGameObjectInDic(pool->sbd);
    if (effect) {
      effect->transform()->SetLocalScale({10, 10, 10});
      effect->transform()->SetPosition({at.x, 10, at.z});
    }
  }
  Blast(at, 16, engine::LayerMask::GetMask({"cubes"}), 800000, 16, 15);
  // As a trigger, this box brings no further collision callbacks, so the blast does not repeat.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

}  // namespace game
