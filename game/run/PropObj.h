#pragma once
// A hazard on the road, by Type: a falling block (held up high, warned of,
// dropped in front of the player and held again once low), a spinning bar,
// a missile that flies back at the oncoming player while it is in range, and
// a plane that comes down and flies back low along the road. Children by
// position: a falling block's warning marker is the second child of its
// parent; a missile's and a plane's child 0 carries a MissileRotate and
// children 1 and 2 are the effects shown while flying. Each plays its own
// alert sound (its AudioSource). Movements are kinematic bodies' moves, so
// what they meet is pushed.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

enum class Barrier : int { Drop_Barrier = 0, Side_Bob = 1, Missile_Barrier = 2, PLaneDrop = 3 };

class PropObj : public engine::Behaviour {
 public:
  static engine::Instance<PropObj> _instance;  // the one created last

  Barrier Type = Barrier::Drop_Barrier;
  engine::Ref<engine::GameObject> PLayerTarget;  // the player's rig, found every frame
  float DropObjDic = 0;       // a falling block's warning distance
  float DropDownDic = 0;      // its drop distance
  float DropDownDropDic = 0;  // not used
  float SideBobRotateSpeed = 0;
  float MissileBarrierSpeed = 0;
  float MissileBarrierDic = 0;
  bool MissileIsRun = false;  // the missile flies this frame
  bool DropObjEff = false;    // not used
  bool isPLAYERaudio = false;  // the missile's alert has played for this approach
  bool isPlayerAlert = false;  // the falling block's alert has played for this approach
  bool isBreakDrop = false;    // the falling block must not drop (held by telekinesis)

  template <class V> void Fields(V& v) {
    v("Type", Type);
    v("DropObjDic", DropObjDic);
    v("DropDownDic", DropDownDic);
    v("DropDownDropDic", DropDownDropDic);
    v("SideBobRotateSpeed", SideBobRotateSpeed);
    v("MissileBarrierSpeed", MissileBarrierSpeed);
    v("MissileBarrierDic", MissileBarrierDic);
    v("DropObjEff", DropObjEff);
  }
  template <class V> static void Methods(V& v) { v("DropHuanyuan", &PropObj::DropHuanyuan); }

  void Awake() override { _instance = this; }
  void Update() override;
  void FixedUpdate() override;

  // A falling block held again: marker hidden, flags cleared, body kinematic.
  void DropHuanyuan();

  static constexpr float kDropResetHeight = 3.5f;  // a falling block's local y at which it is held again
  static constexpr float kPlaneFlyBelow = 5;       // child 0's height under which a plane flies
  static constexpr float kPlaneLandHeight = 0.5f;
  static constexpr float kPlaneSpeed = 20;

 private:
  void DropBarrierFrame(const engine::GameObject* rig);
  void MissileFrame(const engine::GameObject* rig);
  void PlaneFrame();
  void ShowEffects(bool on);
  void StartSpin();
  void SetHeld(bool held);
  engine::GameObject* Marker() const;
  void PlayAlert();
  bool planeFlies_ = false;
};

}  // namespace game
