#pragma once
// The scene-name caption: it flies to its place (the object "SceneNamePos",
// found by name when the caption is created) and hands over to the menu: the
// menu overlay of the run blackboard is shown and the caption's holder
// hidden. Without a "SceneNamePos" the menu is shown at once (logged).
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

class SceneName : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> SceneNamePos;

  template <class V> void Fields(V&) {}
  template <class V> static void Methods(V& v) { v("SceneNameFly", &SceneName::SceneNameFly); }

  void Awake() override;
  // The fly-in: the caption's animator off, a 0.7 s move to SceneNamePos
  // (then the hand-over) and a 0.3 s shrink to 0.4.
  void SceneNameFly();

  static constexpr float kFlySeconds = 0.7f;
  static constexpr float kShrinkSeconds = 0.3f;
  static constexpr float kShrunk = 0.4f;

 private:
  static void HandOver();
};

}  // namespace game
