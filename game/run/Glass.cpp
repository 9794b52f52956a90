/*
 * Shows damage on a wall by holding one animation state at chosen points, then hands the shards to
 * physics when it breaks. Awake records the hit points, shard scale and shard poses before a break
 * can disturb them, and Restore puts the wall back from that record. OnEnable calls Restore from
 * the second enable on, which lets a wall be reused. Lowering GlassHp and choosing when to call
 * the stages and Shatter are left to the callers.
 */
#include "game/run/Glass.h"

#include "engine/animator.h"
#include "engine/gameobject.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(Glass)

namespace {

const char* const kBreakState = "BL_Break";

// Null for a wall with five children or fewer; the callers then skip the shard work.
engine::Transform* Shards(const engine::Transform* wall) {
  return wall->childCount() > Glass::kShardsChild ? wall->GetChild(Glass::kShardsChild) : nullptr;
}

}  // namespace

void Glass::Awake() {
  // Taken before the shard check, so a wall without shards also gets its hit points back.
  madeHp_ = GlassHp;
  engine::Transform* shards = Shards(transform());
  if (!shards) return;
  shardsScale_ = shards->localScale();
  // Poses already present in the field are kept and not recorded again.
  if (!GlassChildLocalPos.empty()) return;
  for (engine::Transform* shard : shards->children()) {
    GlassChildLocalPos.push_back(shard->localPosition());
    GlassChildLocalRotation.push_back(shard->localRotation());
  }
}

void Glass::OnEnable() {
  // At the first enable there is nothing to undo yet.
  if (enabledOnce_) Restore();
  enabledOnce_ = true;
}

void Glass::Stage(float normalizedTime, float speed) {
  auto* anim = GetComponent<engine::Animator>();
  if (!anim) return;
  anim->speed = speed;
  anim->Play(kBreakState, 0, normalizedTime);
}

void Glass::BrokenHUIFU() { Stage(0, 0); }
void Glass::BrokenOne() { Stage(0.4f, 0); }
void Glass::BrokenTwo() { Stage(0.6f, 0); }
void Glass::BrokenThree() { Stage(0.8f, 0); }
void Glass::BrokenFour() { Stage(1, 0); }
void Glass::BrokenFive() { Stage(1, 1); }

void Glass::Shatter() {
  engine::Transform* t = transform();
  for (int i = 0; i < kPartCount && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
  // The animator goes off before the bodies are released, so it cannot drive the parts while
  // physics moves them.
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(false);
  if (engine::Transform* shards = Shards(t)) {
    shards->SetLocalScale({1, 1, 1});
    for (engine::Transform* shard : shards->children())
      if (auto* body = shard->gameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void Glass::Restore() {
  engine::Transform* t = transform();
  for (int i = 0; i < kPartCount && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
  if (engine::Transform* shards = Shards(t)) {
    shards->SetLocalScale(shardsScale_);
    const auto& kids = shards->children();
    for (size_t k = 0; k < kids.size(); ++k) {
      engine::Transform* shard = kids[k];
      if (auto* body = shard->gameObject()->GetComponent<engine::Rigidbody>()) {
        // Motion left from the fall is cleared before the body is held, so the next shatter starts
        // from rest.
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
        body->SetIsKinematic(true);
      }
      // A shard beyond the recorded lists keeps its present pose.
      if (k < GlassChildLocalPos.size()) shard->SetLocalPosition(GlassChildLocalPos[k]);
      if (k < GlassChildLocalRotation.size()) shard->SetLocalRotation(GlassChildLocalRotation[k]);
      shard->gameObject()->SetActive(true);
    }
  }
  // Shatter turned the animator off, so it comes on again before BrokenHUIFU rewinds it to the
  // unbroken frame.
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(true);
  BrokenHUIFU();
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
  GlassHp = madeHp_;
}

}  // namespace game
