#pragma once
// The win camera of a normal level: a short scripted sequence of virtual
// cameras around the player, on one of two templates (a normal and a perfect
// one) that carry the preset cameras camera1 to camera5, inactive until the
// sequence switches them on. The main camera's brain blends to whichever was
// switched on last, with its default blend, which the sequence changes
// between switches; camera0, made at the main camera's pose when the
// template is created, is the one it blends away from. When the sequence
// ends FinshCallBack runs once (the level's win is booked).
//
// Normal sequence: 0.1 s, blend 1.5 s to camera2; 1 s, blend 1.5 s to
// camera3; 1 s, ease-in-out 0.7 s to camera5; 0.01 s, camera1; 1 s, the
// callback (about 3.11 s). Perfect: 0.1 s, ease-in-out 1.2 s to camera2;
// 0.1 s, camera1; 1 s, the callback (1.2 s).
#include <functional>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace game {

class GameOverCamera : public engine::Behaviour {
 public:
  engine::Vector3 playerPos{0, 0, 0};       // the rig ("PlayerReal") when the template is created
  engine::Vector3 playerChildPos{0, 0, 0};  // the rig's child 0 (the player object) then
  engine::Ref<engine::GameObject> camera0;  // made at the main camera's pose
  engine::Ref<engine::GameObject> camera1;
  engine::Ref<engine::GameObject> camera2;
  engine::Ref<engine::GameObject> camera3;
  engine::Ref<engine::GameObject> camera4;
  engine::Ref<engine::GameObject> camera5;
  engine::Ref<engine::Transform> mainCamera;  // the object tagged "MainCamera"
  std::function<void()> FinshCallBack;       // set by the spawner before the first frame

  template <class V> void Fields(V& v) {
    v("camera1", camera1);
    v("camera2", camera2);
    v("camera3", camera3);
    v("camera4", camera4);
    v("camera5", camera5);
  }

  void Awake() override;
  void Start() override;

  // The steps: each waits, sets the brain's default blend, switches its
  // camera on and starts the next.
  engine::Routine camera2Animation();
  engine::Routine camera3Animation();
  engine::Routine camera5Animation();
  engine::Routine camera1Animation();
  engine::Routine camera4Animation_4();  // the last second, then the callback
  engine::Routine camera2Animation_2();  // the perfect sequence's steps
  engine::Routine camera1Animation_2();

  static constexpr float kBehind = 7;  // the template sits this far behind the player

 private:
  void Blend(float seconds, bool easeInOut);
  static void SwitchOn(const engine::Ref<engine::GameObject>& camera);
};

}  // namespace game
