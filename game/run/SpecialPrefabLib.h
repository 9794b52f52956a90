#pragma once
// The behaviour of a block inside a road segment: the side, depth and
// rotating movers (blocks marked isRigidbodys, moved as kinematic bodies so
// that they push what they meet), a body held kinematic until the player's
// model has passed it, the hit flash of a block named "HaveHpBarrier", and
// the crash sound when a block lands on the road. Accomplish and Reset are
// the template authoring steps that turn a block into a wall or a block with
// hit points; the game never calls them.
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "game/run/SmallLibType.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A mover's kind.
enum class NewPrefabType : int { MoveLeft_Right = 0, MoveUp_Down = 1, Rotate = 2 };

class SpecialPrefabLib : public engine::Behaviour {
 public:
  NewPrefabType types = NewPrefabType::MoveLeft_Right;
  float Left_UP_Dic = 0;    // the mover's reversal distances from StartDic
  float Right_DownDic = 0;
  float MoveSpeed = 0;      // units per second
  float RotateSpeed = 0;    // degrees per second
  float StartDic = 0;       // the centre of the travel (a local coordinate of the segment)
  int Num = 1;              // the mover's direction, 1 or -1
  bool isUseRig = false;    // kinematic until the player's model has passed it
  SmallLibType ModeType = SmallLibType::Normal;
  engine::MaterialRef DefaulMateril;
  engine::MaterialRef RigibodyMaterial;
  engine::MaterialRef RigibodyHavehpMaterial;
  std::string HaveHpEffect;  // template of the effect of a block with hit points
  bool ischange = false;     // an authoring step has changed the block
  bool isHit = false;        // the hit flash runs
  bool isPlayerAudio = false;  // a projectile has hit the block
  bool isRigidbodys = false;  // a mover (and the wall conversion applies)
  bool isHaveHp = false;      // the authoring step makes it a block with hit points
  float HP = 10;              // hit points the authoring step gives it
  float tiems = 0;            // seconds since the hit flash began
  engine::Ref<engine::GameObject> deadEff;  // the effect the authoring step made

  template <class V> void Fields(V& v) {
    v("types", types);
    v("Left_UP_Dic", Left_UP_Dic);
    v("Right_DownDic", Right_DownDic);
    v("MoveSpeed", MoveSpeed);
    v("RotateSpeed", RotateSpeed);
    v("StartDic", StartDic);
    v("Num", Num);
    v("isUseRig", isUseRig);
    v("ModeType", ModeType);
    v("DefaulMateril", DefaulMateril);
    v("RigibodyMaterial", RigibodyMaterial);
    v("RigibodyHavehpMaterial", RigibodyHavehpMaterial);
    v("HaveHpEffect", HaveHpEffect);
    v("ischange", ischange);
    v("isHit", isHit);
    v("isPlayerAudio", isPlayerAudio);
    v("isRigidbodys", isRigidbodys);
    v("isHaveHp", isHaveHp);
    v("HP", HP);
    v("tiems", tiems);
    v("deadEff", deadEff);
  }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  void Accomplish();
  void Reset();

  static constexpr float kHitFlashSeconds = 1;
  static inline const std::string kHitFlashName = "HaveHpBarrier";

 private:
  void Move(float dt);
};

}  // namespace game
