// What a projectile does to what it touches (members of bullet): one handler
// for solid contacts and one for trigger volumes, each testing the touched
// object's tag (and for a few kinds its name) in a fixed order. Several tests
// may match one contact; they run one after the other.
//
// A kill is counted once per object: a block with hit points when its hit
// points run out (not again for the shots that still hit it), a breakable
// object when it falls apart, a glass wall when it shatters.
#include <cmath>
#include <string>

#include "engine/animator.h"
#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/player/CarMove.h"
#include "game/player/DeadEffect.h"
#include "game/run/CubeBarrier.h"
#include "game/run/GameManager.h"
#include "game/run/Glass.h"
#include "game/run/GoldBox.h"
#include "game/run/HaveHpEnemy.h"
#include "game/run/InitData.h"
#include "game/run/MoneyLib.h"
#include "game/run/RewardManager.h"
#include "game/run/RoadObjects.h"
#include "game/run/SpecialPrefabLib.h"
#include "game/ui/UIManager.h"
#include "game/weapons/Blast.h"
#include "game/weapons/PlayerSkill.h"
#include "game/weapons/ShotSteps.h"
#include "game/weapons/bullet.h"

namespace game {

namespace ro = roadobjects;
using namespace shotsteps;

namespace {

// The skill coefficient row of a hit on a block with visible hit points, by
// the active effect (-1: the hit does no damage).
int HpBlockSkillRow(SkillType skill) {
  switch (skill) {
    case SkillType::BulletLargen: return 0;
    case SkillType::RapidFire: return 1;
    case SkillType::ScatBullet: return 2;
    case SkillType::ScatteringFire: return 3;
    case SkillType::Psyesis: return 5;
    case SkillType::SiBaDa: return 8;
    default: return -1;
  }
}

float Coefficient(int row) {
  const SkillValueModle* r = InitData::SkillValueRow(row);
  return r ? r->attackcoefficient : 0;
}

// The whole part of the run's attack times skill row `row`'s coefficient.
float SkillHit(int row) { return std::trunc(RunAttack() * Coefficient(row)); }

void SetBool(engine::GameObject* go, const char* name, bool on) {
  if (go)
    if (auto* anim = go->GetComponent<engine::Animator>()) anim->SetBool(name, on);
}

// A wall's shatter: the whole wall goes, its shards fall, a blast on "Water".
void Shatter(engine::GameObject* wall, const engine::Vector3& blastAt, float radius) {
  if (auto* glass = wall->GetComponent<Glass>()) glass->Shatter();
  Blast(blastAt, 8, engine::LayerMask::GetMask({"Water"}), 200000, radius, 10);
}

// A block with hit points from CubeBarrier lost `damage`; at 0 the kill
// (once) and its death effect.
void HitCubeBarrier(engine::GameObject* block, float damage) {
  auto* hp = block->GetComponent<CubeBarrier>();
  if (!hp) return;
  hp->HP -= damage;
  if (hp->isDie || hp->HP > 0) return;
  hp->isDie = true;
  ro::CountKill();
  engine::Transform* t = block->transform();
  if (t->childCount() == 0) return;
  auto* death = t->GetChild(0)->gameObject()->GetComponent<DeadEffect>();
  if (!death) return;
  death->Show();
  if (auto* c = block->GetComponent<engine::BoxCollider>()) c->SetEnabled(false);
  if (auto* c = block->GetComponent<engine::CapsuleCollider>()) c->SetEnabled(false);
  if (auto* c = block->GetComponent<engine::SphereCollider>()) c->SetEnabled(false);
}

}  // namespace

void bullet::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* target = c.gameObject();
  if (!target) return;
  engine::GameObject* self = gameObject();
  const engine::Vector3 at = transform()->position();
  const CarMove* player = CarMove::_instance;
  const GameManager* run = GameManager::_instance;
  const bool bossFight = player && player->isBossBired;
  // 1. The little bag.
  if (target->name == "FuDai_01") {
    Effect(&BulletManager::Gold_boom_2, at);
    target->SetActive(false);
    ro::AddDropCube(1);
    Sfx(AudioSFXType::BREAKGOLD);
  }
  // 2, 3. Boss shots.
  BossContact(target, 1);
  // 4. The gold box.
  if (target->tag == "GoldBox") {
    if (auto* box = target->GetComponent<GoldBox>()) {
      box->BoxHp -= 1;
      box->BoxBoom();
    }
    self->SetActive(false);
    if (auto* collider = target->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    if (auto* box = target->GetComponent<GoldBox>()) box->StartRoutine("ShowOBJ", box->ShowOBJ());
  }
  // 5. The lobbed shot's road blast (body_mod_37's, then the lobbing wingman's).
  const bool road = target->tag == "Road";
  const bool lobber = run && run->playerskillMan && run->playerskillMan->name == "body_mod_37";
  for (bool lob : {!bossFight && lobber && road, isWingManRomanesque && !bossFight && road}) {
    if (!lob) continue;
    Sfx(AudioSFXType::SBDbullet);
    engine::GameObject* effect = Pooled(&BulletManager::sbd, true);
    const int cubes = engine::LayerMask::GetMask({"cubes"});
    if (EffectActive()) {
      if (effect) {
        effect->transform()->SetLocalScale({10, 10, 10});
        effect->transform()->SetPosition({at.x, 13, at.z});
      }
      Blast(at, 16, cubes, 800000, 16, 15);
      if (auto* box = GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
    } else {
      if (effect) {
        effect->transform()->SetLocalScale({1, 1, 1});
        effect->transform()->SetPosition({at.x, 1, at.z});
      }
      Blast(at, 8, cubes, 400000, 4, 10);
    }
  }
  // 6 to 12. Bosses, their shots and hats.
  BossContact(target, 2);
  // 13. The jump stage.
  if (target->tag == "JumpStage") self->SetActive(false);
  // 14. The road's objects.
  if (Active(SkillType::Annihilate)) AnnihilateContact(target);
  else NormalContact(target);
}

void bullet::NormalContact(engine::GameObject* target) {
  engine::GameObject* self = gameObject();
  const engine::Vector3 at = transform()->position();
  const engine::Vector3 where = target->transform()->position();
  const CarMove* player = CarMove::_instance;
  const bool bossFight = player && player->isBossBired;
  UIManager* board = UIManager::_instance;
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  const engine::Vector3 forward = transform()->forward();
  // N1. A block with visible hit points.
  if (target->tag == "SpecialHaveHpEnemy") {
    ro::AddSkillEnergy();
    Sfx(AudioSFXType::CRASHBREAK);
    Spark(target, where.y);
    auto* block = target->GetComponent<game::HaveHpEnemy>();
    const PlayerSkill* skill = ro::RunSkill();
    float lost = 0;
    int shown = -1;
    bool telekinesis = false;
    if (skill && skill->isRapidBulletEff) {
      const int row = HpBlockSkillRow(skill->CurrentSkill);
      if (row >= 0) {
        lost = SkillHit(row);
        shown = static_cast<int>(lost);
        telekinesis = skill->CurrentSkill == SkillType::Psyesis;
      }
    } else if (kind() == Kind::Sbd || kind() == Kind::Mod21) {
      lost = SkillHit(kind() == Kind::Sbd ? 8 : 9);
      shown = static_cast<int>(lost);
    } else {
      lost = RunAttack();
      shown = static_cast<int>(std::trunc(lost));
    }
    if (block) {
      block->HP -= lost;
      if (shown >= 0) DamageNumber(shown, target);
      if (telekinesis) {
        Lift(target);
        block->StartRoutine("ReduceHp", block->ReduceHp());
      }
    }
    self->SetActive(false);
    if (block) {
      block->ColorByRewardPalette();
      if (block->HP <= 0 && target->activeSelf()) {
        block->Destroyed();
        Sfx(AudioSFXType::BREAKGOLD);
      }
    }
  }
  // N2. A breakable object: its pieces fall apart (counted the first time).
  if (target->tag == "Player") {
    bool held = false;
    if (target->transform()->childCount() > 0)
      for (engine::Transform* piece : target->transform()->GetChild(0)->children()) {
        auto* pieceBody = piece->gameObject()->GetComponent<engine::Rigidbody>();
        if (!pieceBody) pieceBody = piece->gameObject()->AddComponent<engine::Rigidbody>();
        else if (!pieceBody->isKinematic()) continue;
        held = true;
        pieceBody->SetIsKinematic(false);
      }
    if (held) ro::CountKill();
    Sfx(AudioSFXType::BOOM);
  }
  // N3. A glass wall.
  if (target->tag == "SpecialGlass") {
    auto* glass = target->GetComponent<Glass>();
    if (kind() == Kind::Green44) {
      Shatter(target, where + engine::Vector3(0, 5, 0), 8);
    } else {
      if (glass) {
        const bool whole = glass->GlassHp > 0;
        glass->GlassHp -= 2;
        UtilsCtrl::Vibrate(0);
        const float hp = glass->GlassHp;
        if (hp >= 12 && hp < 16) glass->BrokenOne();
        else if (hp >= 8 && hp < 12) glass->BrokenTwo();
        else if (hp >= 4 && hp < 8) glass->BrokenThree();
        else if (hp >= 1 && hp < 4) glass->BrokenFour();
        if (hp <= 0 && whole) {
          ro::CountKill();
          Sfx(AudioSFXType::CRASHGLASS);
          glass->BrokenFive();
          Shatter(target, at + engine::Vector3(0, 5, 0), 4);
          UtilsCtrl::Vibrate(2);
        }
      }
      self->SetActive(false);
    }
  }
  // N4. A block knocked towards a plane boss.
  if (target->tag == "HitPLaneBullet") {
    if (Active(SkillType::Psyesis)) Lift(target);
    else if (auto* b = target->GetComponent<engine::Rigidbody>()) b->SetVelocity(engine::Vector3(0, 0, 1) * 250.0f);
  }
  // N5. A pushable block.
  if (target->tag == "Enemy") {
    auto* blockBody = target->GetComponent<engine::Rigidbody>();
    if (EffectActive() && blockBody) blockBody->SetVelocity(engine::Vector3(0, 0.5f, 1) * 500.0f);
    if (player && player->isEnterBossLV) {
      target->tag = "HitPLaneBullet";
      target->layer = 24;
      if (Active(SkillType::Psyesis)) Lift(target);
      else if (blockBody) blockBody->SetVelocity(engine::Vector3(0, 0, 1) * 250.0f);
    } else {
      if (Active(SkillType::RapidFire)) Sfx(AudioSFXType::SuSheBullet);
      if (Active(SkillType::ScatBullet) || Active(SkillType::ScatteringFire)) Sfx(AudioSFXType::SanSheDuoPai);
      if (Active(SkillType::BulletLargen)) Sfx(AudioSFXType::BigBullet);
      if (Active(SkillType::Psyesis)) {
        Sfx(AudioSFXType::NianDongLi);
        Effect(&BulletManager::Psyesis, where);
      }
      if (auto* lib = target->GetComponent<SpecialPrefabLib>()) lib->isPlayerAudio = true;
      if (!EffectActive()) Sfx(AudioSFXType::CRASHNORMAL);
      if (body) body->SetVelocity(body->velocity() + forward * 30.0f);
      HitFeedback();
    }
  }
  // N6. A block with hit points.
  if (target->tag == "CubeBarrier") {
    PsyesisMarker(target);
    Sfx(AudioSFXType::CRASHBREAK);
    if (body) body->SetVelocity(body->velocity() + forward * 10.0f);
    if (target->name == SpecialPrefabLib::kHitFlashName) {
      if (auto* lib = target->GetComponent<SpecialPrefabLib>()) lib->isHit = true;
      SetBool(target, "isHit", true);
      if (board) HaveHP = board->StartRoutine("HaveHpEnemy", board->HaveHpEnemy(target));
    }
    HitCubeBarrier(target, BulletAttack);
    HitFeedback();
  }
  // N7. A flying block with hit points.
  if (target->tag == "FlyCubeBarrier") {
    PsyesisMarker(target);
    Sfx(AudioSFXType::CRASHRIGIBODY);
    HitCubeBarrier(target, BulletAttack);
  }
  // N8. A wall.
  if (target->tag == "Wall") {
    Spark(target, 1);
    PsyesisMarker(target);
    Sfx(AudioSFXType::CRASHRIGIBODY);
    self->SetActive(false);
    HitFeedback();
  }
  // N9, N10. Lucky bags.
  const bool bag = target->tag == "FuDai", bigBag = target->tag == "BigFuDai";
  if (bag || bigBag) {
    PsyesisMarker(target);
    auto* money = target->GetComponent<MoneyLib>();
    if (money) {
      if (bag && bossFight) {
        money->MoneyHp -= std::trunc(RunAttack());
        if (Active(SkillType::Psyesis)) Lift(target);
        Spark(target, 1);
      } else {
        money->MoneyHp -= 1;
      }
      if (money->MoneyHp <= 0 && target->activeSelf()) {
        ro::AddSkillEnergy();
        ro::AddDropCube(bigBag ? 5 : target->name == "PiggyBank_A_Money" ? 1 : 2);
        CoinFlags();
        Sfx(AudioSFXType::COINPICK);
        ro::CountKill();
        Sfx(bigBag ? AudioSFXType::BREAKBIGGOLD : AudioSFXType::BREAKGOLD);
        Effect(&BulletManager::Gold_boom_3, where + engine::Vector3(0, 0.3f, 0));
        target->SetActive(false);
        UtilsCtrl::Vibrate(2);
      }
    }
    EndBagContact();
  }
  // N11. Drop barriers and side bobs.
  if (target->tag == "DropBarrier" || target->tag == "SideBob") Spark(target, 1);
  // N12. A block that spawns pickups every fifth hit (all such blocks together).
  if (target->tag == "ProliferationBarrier" && board) {
    self->SetActive(false);
    board->BreakCount += 1;
    if (board->BreakCount < 5) {
      if (board->PBox_02_A) board->PBox_02_A->SetColor({1, 1, 1, 1});
      board->StartRoutine("ShowGreen", board->ShowGreen());
    } else {
      if (board->PBox_02_A) board->PBox_02_A->SetColor({0, 0, 1, 1});
      board->StartRoutine("ShowGreen", board->ShowGreen());
      board->BreakCount = 0;
      float dx, dz;
      if (engine::Random::Range(0, 2) == 0) {
        dx = engine::Random::Range(2.5f, 7.0f);
        dz = dx + static_cast<float>(engine::Random::Range(-8, 0));
      } else {
        dx = engine::Random::Range(-7.0f, -2.5f);
        dz = dx - static_cast<float>(engine::Random::Range(0, 8));
      }
      Effect(&BulletManager::PickUpBlue, {where.x + dx, 0, where.z + dz});
    }
  }
  // N13. A coin block that leaves a lifter on its third hit.
  if (target->tag == "BlowFly") {
    if (auto* money = target->GetComponent<MoneyLib>()) {
      money->MoneyHp += 1;
      if (money->MoneyHp >= 3 && board && !board->BlowFly.empty())
        if (engine::GameObject* tpl = engine::Resources::Load(board->BlowFly)) {
          engine::GameObject* lifter = engine::Instantiate(tpl, where, engine::IdentityQuat());
          if (engine::GameObject* parent = engine::Find("AllEffPool")) lifter->transform()->SetParent(parent->transform(), true);
          target->SetActive(false);
        }
    }
    self->SetActive(false);
  }
  // N14. A see-through block.
  if (target->tag == "Lucency") {
    if (auto* money = target->GetComponent<MoneyLib>()) {
      money->MoneyHp -= 1;
      SetBool(target, "isShow", true);
      StartRoutine("Collisions", Collisions(target));
      if (money->MoneyHp <= 0) {
        if (auto* anim = target->GetComponent<engine::Animator>()) {
          anim->speed = 0;
          anim->Play("Shader", 0, 0.06f);
        }
        if (auto* b = target->GetComponent<engine::Rigidbody>()) {
          b->SetIsKinematic(false);
          b->SetVelocity(b->velocity() + transform()->up() * 30.0f);
        }
      }
    }
  }
}

// A bag's contact ends: the shot goes, or under ScatteringFire bounces on.
void bullet::EndBagContact() {
  const PlayerSkill* skill = ro::RunSkill();
  if (!skill || skill->CurrentSkill != SkillType::ScatteringFire) {
    gameObject()->SetActive(false);
    return;
  }
  if (!skill->isRapidBulletEff) return;
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("ScatteringFire", true);
  engine::Vector3 v;
  switch (engine::Random::Range(0, 3)) {
    case 2: v = engine::Vector3(0, 0, 1) * 100.0f; break;
    case 1: v = engine::Vector3(engine::Random::Range(-0.8f, 0.0f), 0, 0) * 100.0f; break;
    default: v = engine::Vector3(engine::Random::Range(0.0f, 0.8f), 0, 0) * 100.0f; break;
  }
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(v);
  else velocity = v;
}

void bullet::AnnihilateContact(engine::GameObject* target) {
  if (target->tag == "Road" || target->tag == "JumpStage" || target->tag == "GoldBox") return;
  const engine::Vector3 where = target->transform()->position();
  // A1. Bags pay on every contact and stay.
  if (target->name == "FuDai" || target->tag == "BigFuDai") {
    ro::AddDropCube(2);
    CoinFlags();
    Sfx(AudioSFXType::COINPICK);
    ro::CountKill();
    Sfx(AudioSFXType::BREAKGOLD);
    Effect(&BulletManager::Gold_boom_3, where + engine::Vector3(0, 0.3f, 0));
    return;
  }
  // A2. A block with visible hit points.
  if (target->tag == "SpecialHaveHpEnemy") {
    if (auto* block = target->GetComponent<game::HaveHpEnemy>()) {
      block->HP -= SkillHit(7);
      if (block->HP <= 0 && target->activeSelf()) block->Destroyed();
    }
    return;
  }
  // A3. A boss (its own reaction has run).
  if (target->tag == "BossTank" || target->tag == "Boss" || target->tag == "PLaneBoss") {
    Spark(target, where.y);
    return;
  }
  // A4. Anything else is erased.
  Erase(target);
}

// The Annihilate shot's erasure of `target`.
void bullet::Erase(engine::GameObject* target) {
  Effect(&BulletManager::Boom_YinMIE, transform()->position(), true);
  target->SetActive(false);
  Effect(&BulletManager::Disappear_B, target->transform()->position());
}

void bullet::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* target = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  if (!target) return;
  const engine::Vector3 where = target->transform()->position();
  // 1. A coin pig of the gold-pig boss.
  if (target->name == "pig") {
    ro::AddSkillEnergy();
    if (auto* money = target->GetComponent<MoneyLib>()) {
      money->MoneyHp -= 1;
      if (money->MoneyHp <= 0 && target->activeSelf()) {
        ro::AddSkillEnergy();
        CoinFlags();
        ro::AddDropCube(1);
        Sfx(AudioSFXType::BREAKGOLD);
        Effect(&BulletManager::Gold_boom_3, where + engine::Vector3(0, 0.3f, 0));
        target->SetActive(false);
        UtilsCtrl::Vibrate(2);
      }
    }
  }
  // 2. Sparks on hazards.
  const bool hazard = target->tag == "BossTankBullet" || target->tag == "hammer" ||
                      target->tag == "SideBob" || target->tag == "MissileBarrier";
  if (hazard) Spark(target, 1);
  // 3. The Annihilate shot erases what it passes through.
  if (Active(SkillType::Annihilate)) {
    if (target->tag == "Road" || target->tag == "BossOrigin" || target->tag == "GoldBox" ||
        target->tag == "JumpStage" || target->name == "battery_01(Clone)" || target->name == "battery_02(Clone)")
      return;
    if (target->name == "pig") {
      ro::AddDropCube(1);
      Sfx(AudioSFXType::BREAKGOLD);
      Effect(&BulletManager::Gold_boom_3, where + engine::Vector3(0, 0.3f, 0));
      target->SetActive(false);
    } else {
      Erase(target);
    }
    if (target->tag == "Enemy" || target->tag == "CubeBarrier" || target->tag == "Player" ||
        target->tag == "SpecialGlass")
      ro::CountKill();
    return;
  }
  // 4. Otherwise the shot stops at a hazard.
  if (hazard) {
    if (Active(SkillType::Psyesis)) Lift(target);
    Sfx(AudioSFXType::CRASHRIGIBODY);
    gameObject()->SetActive(false);
    HitFeedback();
  }
  if (target->tag == "DropBarrier") Sfx(AudioSFXType::CRASHRIGIBODY);
}

}  // namespace game
