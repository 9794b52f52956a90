#pragma once
// A sliding barrier: it waits until the player comes within StartGearDic,
// then slides for good, to and fro, its reference object's local x bounded
// by LeftDic and RightDic around where it started. It moves as a kinematic
// body, so blocks in its way are pushed.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

// gear slides along its own forward axis, broad along its own right axis.
enum class BarrierTypes : int { gear = 0, broad = 1 };

class BarrierMove : public engine::Behaviour {
 public:
  BarrierTypes barrierTypes = BarrierTypes::gear;
  float MoveSpeed = 0;
  float agent = 0;  // not used
  float LeftDic = 0;
  float RightDic = 0;
  engine::Ref<engine::GameObject> Parent;  // the object whose local x bounds the slide
  float StartDic = 0;                      // Parent's local x at the start
  int Num = 1;                             // the slide's direction
  engine::Ref<engine::GameObject> PLayerTarget;
  float StartGearDic = 0;  // the player distance that starts the barrier
  bool IsMove = false;     // started; never cleared

  template <class V> void Fields(V& v) {
    v("barrierTypes", barrierTypes);
    v("MoveSpeed", MoveSpeed);
    v("agent", agent);
    v("LeftDic", LeftDic);
    v("RightDic", RightDic);
    v("Parent", Parent);
    v("StartDic", StartDic);
    v("Num", Num);
    v("StartGearDic", StartGearDic);
    v("IsMove", IsMove);
  }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
