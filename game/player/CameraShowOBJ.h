#pragma once
// Screen markers for an object that has left the screen: while the player
// runs the object rises at 35 units a second; every 0.05 s each child of the
// object "OBJCamera" is put at the object's screen position plus the offsets
// and shown only while that position is off the screen.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"

namespace game {

class CameraShowOBJ : public engine::Behaviour {
 public:
  float xOffset = 0;
  float yOffset = 0;
  engine::Ref<engine::GameObject> OBJCamera;  // found by name when created

  template <class V> void Fields(V& v) {
    v("xOffset", xOffset);
    v("yOffset", yOffset);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Place();  // the markers, every 0.05 s

  static constexpr float kRiseSpeed = 35;
};

}  // namespace game
