#pragma once
// The mover of the player rig (the root "PLayerNow(Clone)", tagged
// "PlayerReal"): while the run is live it advances along its own +z at the
// run speed (PLayerMoveSpeed of Test), and once it leads the main camera by
// 25 the camera goes along at the same speed. Its child 0 is the player
// object (CarMove). It also turns the camera and the sun at the start and at
// the finish, and carries the rig's dark-mode lights.
#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/transform.h"

namespace game {

class Car : public engine::Behaviour {
 public:
  static engine::Instance<Car> _instance;

  engine::Ref<engine::Transform> cameraTransform;  // the main camera, taken when created
  engine::Ref<engine::Light> Spot;                 // the dark mode's lights of the rig
  engine::Ref<engine::Light> HumanPoint;
  engine::Ref<engine::Light> LandscapePoint;
  engine::Ref<engine::Light> DirLight;             // the scene's "Directional Light"
  bool isflashBeforeOne = false;        // the jump-assault flag (the rig does not read it)
  bool isStartGame = false;             // the rig has led the camera by the follow distance
  bool isResetCameraPos = false;        // the camera follows the rig
  bool isStartCameraAnimation = false;  // the start camera move has been started (it runs once)
  engine::Vector3 LightGameRotateValue{31.7f, 32.67f, -30.9f};
  engine::Vector3 LightIdleRotateValue{35.532f, 27.52f, -16.512f};
  engine::Vector3 originAngle{20, 0, 0};  // the camera's angles during play
  static constexpr float cameraDistanceWithPlayer = 25;

  template <class V> void Fields(V& v) {
    v("Spot", Spot);
    v("HumanPoint", HumanPoint);
    v("LandscapePoint", LandscapePoint);
    v("LightGameRotateValue", LightGameRotateValue);
    v("LightIdleRotateValue", LightIdleRotateValue);
    v("originAngle", originAngle);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  // The start camera move (once): the camera turns to originAngle and rises
  // to y 21.2 over 2 s; then GameManager::isStartGames is set.
  void CameraStartAnimation();
  // The sun to its play angles / its idle angles, over 2 s.
  void LightStartAnimation();
  void LightIdleAnimation();

  static constexpr float kCameraHeight = 21.2f;
  static constexpr float kTurnSeconds = 2.0f;
};

}  // namespace game
