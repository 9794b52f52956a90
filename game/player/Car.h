#pragma once
// The player rig's mover: the outer object of the rig, which carries the
// player object (CarMove) and drags the camera along.
#include "engine/behaviour.h"
#include "engine/instance.h"

namespace game {

class Car : public engine::Behaviour {
 public:
  static engine::Instance<Car> _instance;

  template <class V> void Fields(V&) {}

  void Awake() override { _instance = this; }

  // --- run start hooks (least, completed with the player) ---
  // game/player/CarMove_start.cpp. So far they do nothing; the player rig
  // completes them: the camera's start move (once per run; it raises
  // GameManager::isStartGames when done) and the light's turn to its run angles.
  void CameraStartAnimation();
  void LightStartAnimation();
  // --- end run start hooks ---
};

}  // namespace game
