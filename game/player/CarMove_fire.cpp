// The player's automatic fire (a member of the player object): every call
// advances the fire timer; once it passes the fire interval the volley of the
// current pattern takes projectiles of the current key from the template
// pool, puts them at their muzzles and launches them.
#include <string>

#include "engine/animator.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/services/TestScene.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/weapons/bullet.h"
#include "game/weapons/sbdSkillBullet.h"

namespace game {

namespace {

constexpr float kBoomInterval = 0.25f;  // fire-bomb shots, whatever the fire interval
// Compared with ScatteringFireTime, which goes back to zero after the third volley.
constexpr float kFanBurst = 0.7f;       // the fan's accumulation before a burst of three
constexpr float kLightMass = 450, kHeavyMass = 900;
// Launch compares with this exact value, so pass the constant itself to skip the mass.
constexpr float kKeepMass = -1;         // the twin pattern leaves the copies' mass as it is
const std::string kBoomKey = "BulletBoom";

// A copy of the current key, or null (the first request of a key parks a copy and yields nothing).
engine::GameObject* Fetch(BulletManager* pool) { return pool ? pool->GetGameObjectInDic(pool->g_ButtleName) : nullptr; }

engine::Vector3 MuzzlePosition(const engine::Ref<engine::GameObject>& muzzle, const engine::Transform* fallback) {
  return muzzle ? muzzle->transform()->position() : fallback->position();
}

}  // namespace

// Builds the pool key from the weapon and the model, and rebuilds it only when one of the two has
// changed. The four special models ignore the weapon, and without a valid weapon index the id 1 is
// used.
const std::string& CarMove::BulletKey() {
  DataCtrl& data = DataCtrl::Instance();
  const int a = data.SelectedAmmo;
  const int weapon = a >= 0 && a < static_cast<int>(data.AmmoLists.size())
                         ? data.AmmoLists[static_cast<size_t>(a)].secondId
                         : 1;
  GameManager* run = GameManager::_instance;
  const int model = run ? run->ModelNumber() : 0;
  if (weapon == bulletKeyWeapon_ && model == bulletKeyModel_) return bulletKey_;
  bulletKeyWeapon_ = weapon;
  bulletKeyModel_ = model;
  switch (model) {
    case 16: bulletKey_ = "Green_mod16"; break;
    case 8: bulletKey_ = "Green_mod08"; break;
    case 21: bulletKey_ = "Green_mod21"; break;
    case 37: bulletKey_ = "GreenSBD"; break;
    // Keys count from zero: weapon id 5 gives "Green4", and the fallback id 1 gives "Green0".
    default: bulletKey_ = "Green" + std::to_string(weapon - 1); break;
  }
  return bulletKey_;
}

void CarMove::Look(engine::GameObject* shot) const {
  DataCtrl& data = DataCtrl::Instance();
  if (data.CurrentMode == 1 || !GreenModleBulletMaterial) return;
  const int c = data.SelectedCharacter;
  if (c < 0 || c >= static_cast<int>(data.CharacterLists.size())) return;
  // The name is that of a copy made for key "Green24", which BulletKey builds for weapon id 25.
  // Both the character and the shot must match, so a change to the key's format has to be made
  // here too.
  if (data.CharacterLists[static_cast<size_t>(c)].secondId != 25 || shot->name != "Green24(Clone)") return;
  if (auto* r = shot->GetComponent<engine::Renderer>()) r->SetSharedMaterial(GreenModleBulletMaterial.shared());
}

// Puts a copy at its muzzle and launches it; the firer's marks of a wingman's
// shot are cleared. A copy that cannot fly (no flight component) is sent back
// to the pool, so that no copy is left out and unlaunched; body_mod_37's
// skill shell, which flies by its own component, is only placed.
engine::GameObject* CarMove::Launch(engine::GameObject* shot, const engine::GameObject* muzzle,
                                    const engine::Vector3& velocity, float mass) {
  // A null shot passes straight through, so callers can hand over what Fetch returned without a
  // check.
  if (!shot) return nullptr;
  shot->transform()->SetPosition(muzzle ? muzzle->transform()->position() : transform()->position());
  auto* flight = shot->GetComponent<bullet>();
  if (!flight) {
    // This shot comes back non-null but with no velocity, mass or marks set, so the caller has to
    // move it.
    if (shot->GetComponent<sbdSkillBullet>()) return shot;
    shot->SetActive(false);
    // Null tells the caller to leave the shot alone, since it is already inactive again.
    return nullptr;
  }
  if (mass != kKeepMass)
    if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->SetMass(mass);
  flight->isWingMan = false;
  flight->isWingManRomanesque = false;
  flight->Launch(velocity);
  return shot;
}

void CarMove::FireBullet() {
  const float dt = engine::Time::deltaTime();
  // Time adds up even while firing is not allowed, so the first call that may fire usually does so
  // at once.
  times += dt;
  Test* tuning = Test::_instance;
  if (!tuning || tuning->type != GameType::test) return;
  BulletManager* pool = BulletManager::_Instance;
  engine::Transform* self = transform();
  const engine::Vector3 forward = self->forward();

  if (TestScene::IsTestMode()) {
    // The development scene: one shot of the character's own key, no pattern, no sound.
    const float interval = isBoomBullet ? kBoomInterval : tuning->BulletInstance;
    // Without a pool the timer is not reset here, so the shot leaves on the first call that finds
    // one.
    if (times <= interval || !pool) return;
    DataCtrl& data = DataCtrl::Instance();
    const int c = data.SelectedCharacter;
    const int id = c >= 0 && c < static_cast<int>(data.CharacterLists.size())
                       ? data.CharacterLists[static_cast<size_t>(c)].secondId
                       : 1;
    // Uses the character's id, not the weapon's as BulletKey does: character id 3 gives "Green2".
    pool->g_ButtleName = isBoomBullet ? kBoomKey : "Green" + std::to_string(id - 1);
    Launch(Fetch(pool), BulletPos.get(), forward * tuning->BulletSpeed, kKeepMass);
    times = 0;
    return;
  }

  if (isBoomBullet) {
    if (times <= kBoomInterval) return;
    times = 0;
    if (!pool) return;
    pool->g_ButtleName = kBoomKey;
    engine::GameObject* shot = Fetch(pool);
    // The first request for a key yields nothing, so a second one follows at once and the first
    // fire-bomb shot is not lost. The other patterns just go without a shot they did not get.
    if (!shot) shot = Fetch(pool);
    Launch(shot, BulletPos.get(), forward * tuning->BulletSpeed, kKeepMass);
    return;
  }

  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::SHOOT);
  const float speed = tuning->BulletSpeed;
  // Used by patterns 3 and 5, and set directly on the body in pattern 1; pattern 2 keeps the mass
  // the copy already has.
  const float mass = isAddHeavy ? kHeavyMass : kLightMass;
  GameManager* run = GameManager::_instance;
  const int model = run ? run->ModelNumber() : 0;

  switch (BulletFirePosType) {
    case 1: {
      // Shots fall on whole calls: with an interval of 0.05 and calls every 0.02 seconds the third
      // call fires at 0.06, and the extra 0.01 is dropped by the reset.
      if (times <= tuning->BulletInstance) return;
      times = 0;
      if (!pool) return;
      pool->g_ButtleName = BulletKey();
      const bool skillShot = run && run->playerskill && run->playerskill->isRapidBulletEff;
      engine::GameObject* shot = nullptr;
      // This shell is instantiated from its own template, not taken from the pool; an empty path
      // or a failed load means no shot.
      if (model == 37 && skillShot) {
        if (engine::GameObject* tpl = SBDSkillbullet.empty() ? nullptr : engine::Resources::Load(SBDSkillbullet))
          shot = engine::Instantiate(tpl);
      } else {
        shot = Fetch(pool);
      }
      if (!shot) return;
      // Set here because the shell has no flight component, so Launch returns before it would
      // reach the mass; the calls below therefore pass kKeepMass.
      if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->SetMass(mass);
      Look(shot);
      const engine::Vector3 muzzle = MuzzlePosition(BulletPos, self);
      if (model == 37) {
        engine::Transform* t = shot->transform();
        if (isBossBired) {
          // Flies straight along world z and 30 faster than normal, so a speed of 60 becomes 90.
          if (!Launch(shot, BulletPos.get(), engine::Vector3(0, 0, 1) * (speed + 30), kKeepMass)) return;
          // Has to follow Launch, which puts the shot at the muzzle itself; this lifts it 1 above.
          t->SetPosition(muzzle + engine::Vector3(0, 1, 0));
          t->SetLocalEulerAngles({0, 0, 0});
          if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
          return;
        }
        // The lob: no velocity, the shot goes up and comes down by tweens.
        if (!Launch(shot, BulletPos.get(), engine::vec::zero, kKeepMass)) return;
        DataCtrl& data = DataCtrl::Instance();
        const int a = data.SelectedAmmo;
        const bool hasWeapon = a >= 0 && a < static_cast<int>(data.AmmoLists.size());
        t->SetLocalEulerAngles({90, 0, 0});
        // The ordinary lob: half a second to height 30, then half a second down to 3. Only the
        // skill shell changes these numbers.
        float top = 30, topSeconds = 0.5f, bottom = 3, bottomSeconds = 0.5f;
        if (skillShot) {
          t->SetLocalScale({50, 50, 50});
          t->SetPosition(muzzle + engine::Vector3(0, 100, 5));
          // Written to the shared tuning, so it stays at 10 until something sets it again, such as
          // the next ordinary lob with a valid weapon.
          tuning->BulletDestroyTime = 10;
          // The shell starts 100 above the muzzle, so the first tween barely moves it: from a
          // muzzle at height 1 it goes from 101 to 100, then drops to -90 in one second.
          top = 100, topSeconds = 0.1f, bottom = -90, bottomSeconds = 1;
        } else {
          t->SetPosition(muzzle + engine::Vector3(0, 10, 5));
          if (auto* box = shot->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(false);
          if (hasWeapon) tuning->BulletDestroyTime = data.AmmoLists[static_cast<size_t>(a)].Bullet_fadetime;
        }
        // A checked reference, because the shot may be gone when the first tween completes; the
        // second tween is then not started.
        engine::Ref<engine::Transform> lobbed = t;
        engine::Tween::MoveY(t, top, topSeconds).Link(this).OnComplete([this, lobbed, bottom, bottomSeconds] {
          isRomanesque = true;
          if (lobbed) engine::Tween::MoveY(lobbed.get(), bottom, bottomSeconds);
        });
        return;
      }
      // Against this one boss type the shot follows the muzzle's own direction; otherwise it
      // follows the player's.
      const bool flying = isBossBired && DataCtrl::Instance().BossTypeNum == YuJingBossNum;
      const engine::Vector3 d = flying && BulletPos ? BulletPos->transform()->forward() : forward;
      Launch(shot, BulletPos.get(), d * speed, kKeepMass);
      return;
    }
    case 2: {
      if (times <= tuning->BulletInstance) return;
      times = 0;
      if (!pool) return;
      pool->g_ButtleName = BulletKey();
      engine::GameObject* shots[2] = {Fetch(pool), Fetch(pool)};
      const engine::GameObject* muzzles[2] = {BulletPos_1.get(), BulletPos_2.get()};
      for (int i = 0; i < 2; ++i) {
        // Each copy is checked on its own, so one missing copy does not hold back the other.
        if (!shots[i]) continue;
        Look(shots[i]);
        Launch(shots[i], muzzles[i], forward * speed, kKeepMass);
      }
      return;
    }
    case 3: {
      if (times <= tuning->BulletInstance) return;
      times = 0;
      if (!pool) return;
      pool->g_ButtleName = BulletKey();
      engine::GameObject* shots[3] = {Fetch(pool), Fetch(pool), Fetch(pool)};
      const engine::GameObject* muzzles[3] = {BulletPos_3.get(), BulletPos_4.get(), BulletPos_5.get()};
      for (int i = 0; i < 3; ++i) {
        if (!shots[i]) continue;
        Look(shots[i]);
        // Launch's result is stored back, so a shot it returned to the pool is null for the check
        // on shots[0] below.
        shots[i] = Launch(shots[i], muzzles[i], forward * speed, mass);
      }
      // The skill's look of the middle shot.
      DataCtrl& data = DataCtrl::Instance();
      const int c = data.SelectedCharacter;
      const int variant = c >= 0 && c < static_cast<int>(data.CharacterLists.size())
                              ? data.CharacterLists[static_cast<size_t>(c)].skill_se
                              : 0;
      if ((variant == 2 || variant == 3) && shots[0]) {
        engine::GameObject* shot = shots[0];
        if (auto* body = shot->GetComponent<engine::Rigidbody>())
          body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        // The animator is switched off before the angles are set, as it could otherwise overwrite
        // them.
        if (auto* anim = shot->GetComponent<engine::Animator>()) anim->SetEnabled(false);
        shot->transform()->SetLocalEulerAngles({0, 0, 0});
        // Variant 2 shows child 7 and variant 3 child 8; a shot with too few children is left
        // without it.
        const int child = variant == 2 ? 7 : 8;
        if (child < shot->transform()->childCount()) shot->transform()->GetChild(child)->gameObject()->SetActive(true);
      }
      return;
    }
    case 5: {
      // Advances only while this pattern is active. With an interval of 0.1 it waits until 0.7 has
      // passed, fires three volleys a little over 0.1 apart, then waits for 0.7 again.
      ScatteringFireTime += dt;
      if (!(ScatteringFireTime > kFanBurst && times > tuning->BulletInstance)) return;
      times = 0;
      // The third volley makes the count 3, which resets both the count and the accumulated time.
      if (++ScatteringFireNum > 2) {
        ScatteringFireTime = 0;
        ScatteringFireNum = 0;
      }
      if (!pool) return;
      pool->g_ButtleName = BulletKey();
      engine::GameObject* shots[5] = {Fetch(pool), Fetch(pool), Fetch(pool), Fetch(pool), Fetch(pool)};
      const engine::GameObject* muzzles[5] = {BulletPos_1.get(), BulletPos_2.get(), BulletPos_3.get(),
                                              BulletPos_4.get(), BulletPos_5.get()};
      // Paired with the muzzles by index. The side directions are fixed to world axes and not
      // normalised: at speed 100 the fourth is (12, 0, 100), slightly faster than the middle shot.
      const engine::Vector3 directions[5] = {{0.05f, 0, 1}, {-0.05f, 0, 1}, forward, {0.12f, 0, 1}, {-0.12f, 0, 1}};
      for (int i = 0; i < 5; ++i) {
        if (!shots[i]) continue;
        Look(shots[i]);
        // The last two, the widest, take the heavy mass even when isAddHeavy is off.
        Launch(shots[i], muzzles[i], directions[i] * speed, i < 3 ? mass : kHeavyMass);
      }
      return;
    }
    // The timer is not reset here, so a later switch to another pattern can fire on its first
    // call.
    default:
      return;  // no other pattern fires
  }
}

}  // namespace game
