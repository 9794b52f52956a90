#pragma once
// A player or wingman projectile: a pooled copy of a shot template ("Green",
// "Green<n>", "GreenSBD" and the special shots of a few character models),
// named by the pool "<key>(Clone)". Its firer places it, marks it and gives
// it its velocity; from then on the projectile ages and goes back to the
// pool (hidden) once its age passes the shot lifetime of Test, keeps its size
// and look in step with the active skill every frame, hangs ahead of the
// player while the lob lock holds, and reacts to what it touches: blocks,
// barriers, glass, gold boxes, bags and pickups, bosses and their shots.
//
// Templates carry a body, a box collider, usually a mesh renderer, an
// animation controller with the state "Scattering" and the bool
// "ScatteringFire", and nine effect children: 0 and 2 the Annihilate looks,
// 1 the ScatteringFire look, 3 and 4 the RapidFire looks, 5 and 6 the
// BulletLargen looks, 7 and 8 the triple-shot looks the firer switches on.
// The special shot of body_mod_16 has particle systems instead.
//
// The members are defined in the files named by the blocks below.
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class bullet : public engine::Behaviour {
 public:
  // --- game/weapons/bullet.cpp: flight, lifetime, size and look ---
  float Speed = 0;               // not used by the behaviour
  float radius = 10;             // not used by the behaviour
  float power = 600;             // not used by the behaviour
  float times = 0;               // age of the flight in seconds
  float DestroyBulletTime = 0;   // not used: the lifetime comes from Test
  float BulletAttack = 1;        // this copy's damage to blocks with hit points ("CubeBarrier", "FlyCubeBarrier")
  engine::Vector3 BulltSize{1, 1, 1};          // the template's local scale
  engine::MaterialRef LastBulletMaterial;     // not used by the behaviour
  bool isArriveRoad = false;                  // not used by the behaviour
  bool isWingMan = false;                     // a wingman's shot (set by the wingman firer)
  engine::Vector3 WingManBulletSize{1, 1, 1};  // the size of a wingman's shot
  bool isWingManRomanesque = false;           // the lobbing wingman's shot
  bool isArriveFirePos = false;               // not used by the behaviour
  engine::Ref<engine::GameObject> item;       // not used by the behaviour
  float BreakCubeHp = 0;                      // not used by the behaviour
  engine::RoutineHandle HaveHP;               // the last hit flash started on a block with hit points
  engine::Vector3 velocity{0, 0, 0};          // the flight of a copy without a body

  template <class V> void Fields(V& v) {
    v("Speed", Speed);
    v("radius", radius);
    v("power", power);
    v("DestroyBulletTime", DestroyBulletTime);
    v("BulletAttack", BulletAttack);
    v("LastBulletMaterial", LastBulletMaterial);
    v("isWingMan", isWingMan);
    v("isWingManRomanesque", isWingManRomanesque);
    v("BreakCubeHp", BreakCubeHp);
  }

  void Awake() override;
  void OnEnable() override { times = 0; }
  void Update() override;

  // The launch: the age back to 0 and the velocity given to the copy's body,
  // or to its own flight when it has none.
  void Launch(const engine::Vector3& v);

  // 0.02 s later: "isShow" of `items` cleared and the projectile hidden.
  engine::Routine Collisions(engine::Ref<engine::GameObject> items);
  // A floating damage number "-<hurtValue>" at the projectile's screen point.
  void CostHPUpdateUI(float hurtValue);
  // 0.02 s later: "isHit" of `items` cleared.
  engine::Routine ShowHaveAni(engine::Ref<engine::GameObject> items);

  // What a copy is, by its pooled name (worked out once per copy).
  enum class Kind : uint8_t { Plain, Green24, KeptLook, Mod16, Mod21, Sbd, Green44 };
  Kind kind() const { return kind_; }
  // Copies whose material the look steps never change.
  bool KeptMaterial() const;
  // --- end game/weapons/bullet.cpp ---

  // --- game/weapons/bullet_contacts.cpp: what a projectile does to what it touches ---
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider* other) override;
  // The road's objects and pickups, with and without the Annihilate effect.
  void NormalContact(engine::GameObject* target);
  void AnnihilateContact(engine::GameObject* target);
  // After a lucky bag: the shot goes, or bounces on under ScatteringFire.
  void EndBagContact();
  // The Annihilate shot's erasure of `target`.
  void Erase(engine::GameObject* target);
  // --- end game/weapons/bullet_contacts.cpp ---

  // --- game/weapons/bullet_bosses.cpp: hits on bosses, boss shots and hats ---
  // The boss tests of a solid contact, where they run in its order: `stage`
  // 1 those before the gold box (the bosses' shots), 2 those after the
  // lobbed shot's road blast (the bosses and their hats).
  void BossContact(engine::GameObject* target, int stage);
  // --- end game/weapons/bullet_bosses.cpp ---

 private:
  void Look(int variant);
  void PlainLook(int variant);
  void ShowMod21();
  void ShowChild(int index, bool on);
  void PlayScattering();
  // The renderer's material `m` (unless the copy keeps its material and not `always`).
  void KeepMaterialOf(const engine::MaterialRef& m, bool always);
  void Unlock(bool rotationToo);
  void EnableAnimator(bool on);

  Kind kind_ = Kind::Plain;
  engine::Ref<engine::MeshRenderer> renderer_;  // the copy's mesh renderer, if it has one
};

}  // namespace game
