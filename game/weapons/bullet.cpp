// The projectile's own frame: age and expiry, the special shot of
// body_mod_21, the lob lock, and the size and look that follow the skill.
#include "game/weapons/bullet.h"

#include <string>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/player/EffectPool.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/PlayerSkill.h"

namespace game {

ENGINE_REGISTER(bullet)

namespace {

const std::string kScattering = "Scattering";
const std::string kIsShow = "isShow";
const std::string kIsHit = "isHit";
// Effect children have indexes 0 to 8; PlainLook hides them all by this count, so a new effect
// child needs it raised.
constexpr int kEffectChildren = 9;

// Names must match exactly, including the "(Clone)" suffix of instantiated copies. An unlisted
// name becomes Plain, which accepts every material swap.
bullet::Kind KindOf(const std::string& name) {
  if (name == "Green24(Clone)") return bullet::Kind::Green24;
  if (name == "Green34(Clone)" || name == "Green47(Clone)" || name == "Green52(Clone)") return bullet::Kind::KeptLook;
  if (name == "Green_mod16(Clone)") return bullet::Kind::Mod16;
  if (name == "Green_mod21(Clone)") return bullet::Kind::Mod21;
  if (name == "GreenSBD(Clone)") return bullet::Kind::Sbd;
  if (name == "Green44(Clone)") return bullet::Kind::Green44;
  return bullet::Kind::Plain;
}

// The selected character's skill effect variant (1 to 3; 0 selects nothing).
int EffectVariant() {
  const DataCtrl& data = DataCtrl::Instance();
  const int c = data.SelectedCharacter;
  // An index outside the list, such as -1, gives 0, which matches none of the variant branches in
  // Look and PlainLook.
  if (c < 0 || c >= static_cast<int>(data.CharacterLists.size())) return 0;
  return data.CharacterLists[static_cast<size_t>(c)].skill_se;
}

}  // namespace

// Remembers the size the bullet was made with. The looks are applied again every frame and scale
// from this stored value, so a doubled size of 1 stays 2 and does not grow to 4 and 8. The kind is
// also fixed here, so renaming the object later has no effect.
void bullet::Awake() {
  BulltSize = transform()->localScale();
  WingManBulletSize = BulltSize;
  kind_ = KindOf(gameObject()->name);
  renderer_ = GetComponent<engine::MeshRenderer>();
}

// Also true without a renderer, when there is no material to change.
bool bullet::KeptMaterial() const { return kind_ == Kind::Green24 || kind_ == Kind::KeptLook || !renderer_; }

// Restarts the age, which a reused bullet would otherwise carry over from its last flight. Exactly
// one mover is chosen: a non-kinematic body gets the velocity and the own `velocity` is zeroed, or
// else Update would move the bullet a second time. A kinematic or missing body leaves the movement
// to Update.
void bullet::Launch(const engine::Vector3& v) {
  times = 0;
  if (auto* body = GetComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
    body->SetVelocity(v);
    velocity = engine::vec::zero;
  } else {
    velocity = v;
  }
}

void bullet::Update() {
  const float dt = engine::Time::deltaTime();
  // 1. Age; expiry back into the pool.
  times += dt;
  Test* tuning = Test::_instance;
  const bool flying = tuning && tuning->type == GameType::test;
  // The limit is read every frame, so a change reaches bullets already in flight: one aged 0.6
  // under a limit of 1.5 expires on the next flying frame after the limit drops to 0.4. Age also
  // grows outside GameType::test, though expiry waits for that state.
  if (flying && times > (isWingMan ? tuning->LJ_ManBulletDestroy : tuning->BulletDestroyTime)) {
    gameObject()->SetActive(false);
    times = 0;
  }
  if (flying && velocity != engine::vec::zero) transform()->SetPosition(transform()->position() + velocity * dt);

  CarMove* player = CarMove::_instance;
  GameManager* run = GameManager::_instance;
  const bool bossFight = player && player->isBossBired;
  // 2. body_mod_21's shot shows only in the boss fight.
  if (kind_ == Kind::Mod21 && renderer_) ShowMod21();
  // 3. The lob lock: 50 ahead of the running player.
  if (((player && player->isRomanesque && !bossFight) || isWingManRomanesque) && run && run->PLayerModle) {
    // Overwrites z after the movement above, so only x and y of the flight remain. With the player
    // at z 120 the bullet is held at 170.
    engine::Vector3 p = transform()->localPosition();
    p.z = run->PLayerModle->transform()->position().z + 50;
    transform()->SetLocalPosition(p);
  }
  // 4. Size and look.
  if (isWingMan) {
    // Wingman bullets stop here, so neither the mode nor the player's skill affects their size or
    // look.
    transform()->SetLocalScale(WingManBulletSize);
    return;
  }
  const int mode = DataCtrl::Instance().CurrentMode;
  // In mode 2 only the size follows the player, and the skill looks are never applied.
  if (mode == 2) {
    transform()->SetLocalScale(player && player->BulletisBig ? BulltSize * 2.0f : BulltSize);
    return;
  }
  // Any other mode leaves the size and look as they are.
  if (mode != 0 && mode != 1) return;
  const PlayerSkill* skill = run ? run->playerskill.get() : nullptr;
  const int variant = EffectVariant();
  // Runs every frame, so the look follows the flag without any event, even for bullets fired
  // before the effect began or ended. That is why the helpers below compare before they set.
  if (skill && skill->isRapidBulletEff) Look(variant);
  else PlainLook(variant);
}

void bullet::ShowMod21() {
  CarMove* player = CarMove::_instance;
  if (player && player->isBossBired) {
    GameManager* run = GameManager::_instance;
    // Child 3 exists only when there are more than three children, so the count is tested before
    // it is hidden.
    if (run && run->playerskillMan && run->playerskillMan->transform()->childCount() > 3)
      run->playerskillMan->transform()->GetChild(3)->gameObject()->SetActive(false);
    renderer_->SetEnabled(true);
    if (CommonEndManager* end = CommonEndManager::_instance) KeepMaterialOf(end->BulletmATERIAL, true);
  } else {
    renderer_->SetEnabled(false);
  }
}

// An index past the last child is ignored, so one set of indexes serves prefabs with fewer effect
// children. The index must not be negative.
void bullet::ShowChild(int index, bool on) {
  engine::Transform* t = transform();
  if (index < t->childCount()) {
    engine::GameObject* child = t->GetChild(index)->gameObject();
    if (child->activeSelf() != on) child->SetActive(on);
  }
}

void bullet::PlayScattering() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->Play(kScattering, 0, 0);
}

// `always` passes over the KeptMaterial rule but not the need for a renderer and a material. The
// shared material is compared first, so repeated calls with the same one change nothing.
void bullet::KeepMaterialOf(const engine::MaterialRef& m, bool always) {
  if (!renderer_ || !m || (!always && KeptMaterial())) return;
  if (renderer_->sharedMaterial() != m.get()) renderer_->SetSharedMaterial(m.shared());
}

// True leaves just the rotation frozen; false clears all constraints, position ones included. A
// bullet without a body is left alone.
void bullet::Unlock(bool rotationToo) {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  const engine::RigidbodyConstraints want =
      rotationToo ? engine::RigidbodyConstraints::FreezeRotation : engine::RigidbodyConstraints::None;
  if (body->constraints() != want) body->SetConstraints(want);
}

void bullet::EnableAnimator(bool on) {
  if (auto* anim = GetComponent<engine::Animator>(); anim && anim->enabled() != on) anim->SetEnabled(on);
}

// The look while a skill's shot effect is active, by the character's skill.
void bullet::Look(int variant) {
  // Adds what the current skill needs and does not clear another skill's look; taking it away
  // again is the work of PlainLook. A change here therefore needs its counterpart there.
  const GameManager* run = GameManager::_instance;
  const UIManager* board = UIManager::_instance;
  const SkillType skill = run && run->playerskill ? run->playerskill->CurrentSkill : SkillType::None;
  engine::Transform* t = transform();
  switch (skill) {
    case SkillType::BulletLargen:
      t->SetLocalScale(BulltSize * 2.0f);
      if (variant == 1 && board) KeepMaterialOf(board->ThreeBulletMaterial, false);
      if (variant == 2) ShowChild(5, true);
      if (variant == 3) ShowChild(6, true);
      PlayScattering();
      break;
    case SkillType::ScatBullet:
      if (variant == 1) {
        if (board) KeepMaterialOf(board->ThreeBulletMaterial, false);
        if (kind_ != Kind::Green24 && kind_ != Kind::KeptLook) PlayScattering();
      }
      break;
    case SkillType::RapidFire: {
      if (kind_ == Kind::Mod16) {
        // The argument false stops this particle system without its children, so the first two are
        // stopped one by one below.
        if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Stop(false);
        for (int i = 0; i < 2 && i < t->childCount(); ++i)
          if (auto* ps = t->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Stop(false);
      }
      if (variant == 1) {
        if (board && kind_ != Kind::Mod16) KeepMaterialOf(board->RapidBulletMaterialSelf, false);
        if (kind_ != Kind::Green24 && kind_ != Kind::KeptLook && kind_ != Kind::Mod16) PlayScattering();
      } else if (variant == 2 || variant == 3) {
        if (auto* body = GetComponent<engine::Rigidbody>()) {
          // Or-ing adds the rotation lock to whatever constraints the body already has. Together
          // with switching the animator off, it keeps physics and animation from turning the
          // bullet away from the zero rotation set below.
          const auto locked = body->constraints() | engine::RigidbodyConstraints::FreezeRotation;
          if (body->constraints() != locked) body->SetConstraints(locked);
        }
        EnableAnimator(false);
        t->SetLocalEulerAngles({0, 0, 0});
        ShowChild(variant == 2 ? 3 : 4, true);
      }
      break;
    }
    case SkillType::ScatteringFire:
      // Shrinks from the stored size, so 3 becomes 2.
      t->SetLocalScale(BulltSize / 1.5f);
      if (board) KeepMaterialOf(board->ScatteringBullt, false);
      ShowChild(1, true);
      break;
    case SkillType::Annihilate:
      // A fixed size, the same for every prefab whatever its stored scale.
      t->SetLocalScale({2.5f, 2.5f, 2.5f});
      if (variant == 1) ShowChild(0, true);
      if (variant == 2) ShowChild(2, true);
      // The bullet's own mesh is hidden; variants 1 and 2 show a child effect in its place.
      if (renderer_ && renderer_->enabled()) renderer_->SetEnabled(false);
      break;
    default:
      break;
  }
}

// The plain look (no skill effect), then what the character's skill changed put back.
void bullet::PlainLook(int variant) {
  // Resets size, material, effect children and renderer first, then undoes what the current skill
  // did to constraints and animator, which the general reset does not touch. It runs each frame
  // without an effect, so a reused bullet also loses its old look here.
  const GameManager* run = GameManager::_instance;
  const UIManager* board = UIManager::_instance;
  const engine::MaterialRef* self = board ? &board->ThreeBulletMaterialSelf : nullptr;
  transform()->SetLocalScale(BulltSize);
  if (self) KeepMaterialOf(*self, false);
  // Mod16 is left out because its first two children may carry its own particle systems, the ones
  // Look stops, and hiding them would blank the plain shot.
  if (kind_ != Kind::Mod16)
    for (int i = 0; i < kEffectChildren; ++i) ShowChild(i, false);
  if (renderer_) {
    // Asks ShowMod21 again, since simply enabling the renderer would show this shot outside the
    // boss fight.
    if (kind_ == Kind::Mod21) ShowMod21();
    else if (!renderer_->enabled()) renderer_->SetEnabled(true);
  }
  const SkillType skill = run && run->playerskill ? run->playerskill->CurrentSkill : SkillType::None;
  switch (skill) {
    case SkillType::BulletLargen:
      if (variant == 2) ShowChild(5, false);
      if (variant == 3) ShowChild(6, false);
      break;
    case SkillType::ScatBullet:
      Unlock(false);
      ShowChild(7, false);
      ShowChild(8, false);
      EnableAnimator(true);
      break;
    case SkillType::RapidFire:
      // Undoes the rotation lock, child and disabled animator that Look sets for the same two
      // variants; variant 1 never had them.
      if (variant == 2 || variant == 3) {
        Unlock(false);
        ShowChild(variant == 2 ? 3 : 4, false);
        EnableAnimator(true);
      }
      break;
    case SkillType::ScatteringFire:
      ShowChild(1, false);
      break;
    case SkillType::Annihilate:
      if (renderer_ && !renderer_->enabled()) renderer_->SetEnabled(true);
      if (variant == 1) ShowChild(0, false);
      if (variant == 2) ShowChild(2, false);
      break;
    default:
      break;
  }
}

// Ends a hit: after 0.02 s it clears the target's "isShow" and then puts the bullet away. The
// target may vanish during the wait, so the Ref is tested afterwards, and the bullet is
// deactivated either way.
engine::Routine bullet::Collisions(engine::Ref<engine::GameObject> items) {
  co_await engine::WaitSeconds(0.02f);
  if (items)
    if (auto* anim = items->GetComponent<engine::Animator>()) anim->SetBool(kIsShow, false);
  gameObject()->SetActive(false);
}

// Clears the target's "isHit" after the same short wait, but leaves the bullet active.
engine::Routine bullet::ShowHaveAni(engine::Ref<engine::GameObject> items) {
  co_await engine::WaitSeconds(0.02f);
  if (items)
    if (auto* anim = items->GetComponent<engine::Animator>()) anim->SetBool(kIsHit, false);
}

void bullet::CostHPUpdateUI(float hurtValue) {
  BulletManager* pool = BulletManager::_Instance;
  engine::Camera* camera = engine::Camera::main();
  if (!pool || !camera) return;
  // An empty answer from the pool drops this number, as no second request is made.
  engine::GameObject* number = pool->GetGameObjectInDic(pool->CubeHp);
  if (!number) return;
  // Done before placing the label, because an anchored position is relative to the parent. False
  // keeps the local values instead of the world position.
  if (engine::GameObject* parent = engine::Find("Canvas/AllUIspecial/SpownText"))
    number->transform()->SetParent(parent->transform(), false);
  if (auto* label = number->GetComponentInChildren<engine::Text>()) label->text = UtilsCtrl::GetLocalizeData("-@", hurtValue);
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  // A bullet seen at screen point (540, 960) puts the number at (350, 610).
  if (auto* rt = number->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({screen.x - 190, screen.y - 350});
  if (auto* effect = number->GetComponent<EffectPool>()) effect->Move();
}

}  // namespace game
