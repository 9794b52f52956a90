#pragma once
// The road objects' tests: the real game scene with its start-up tables, the
// run's gravity, a scripted player (the rig with its controller, its model
// and its skill component, moved by hand), road pieces under what is
// placed, and test bodies that push: kinematic boxes travelling by
// MovePosition, or a dynamic ball thrown at a speed.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/CarMove.h"
#include "game/run/LevelType.h"
#include "game/ui/UIManager.h"
#include "game/weapons/PlayerSkill.h"
#include "tests/run/road_fixture.h"

namespace objects_test {

// A kinematic box that travels at `velocity` every fixed step, pushing what it meets.
class TestPusher : public engine::Behaviour {
 public:
  engine::Vector3 velocity{0, 0, 0};
  template <class V> void Fields(V&) {}
  void FixedUpdate() override;
};

class Objects : public road_test::Road {
 public:
  explicit Objects(uint64_t seed = 1);

  game::UIManager* ui = nullptr;
  game::PlayerSkill* skill = nullptr;
  game::CarMove* car = nullptr;
  bool ready = false;  // the scene, the tables and the run's objects are there

  game::DataCtrl& data() const { return game::DataCtrl::Instance(); }
  // The run's mode (the blackboard's level type and the store's current mode).
  void Mode(game::LevelType t);
  // The scripted player (made on first use) at world (x, 0, z).
  engine::GameObject* Player(float z, float x = 0);
  // A road piece under z0..z1 (tagged "Road", as the builders lay them).
  engine::GameObject* RoadUnder(float z0, float z1);
  // A kinematic box of `size` at `at` that travels at `velocity`.
  engine::GameObject* Pusher(const engine::Vector3& at, const engine::Vector3& size, const engine::Vector3& velocity);
  // A dynamic ball tagged `tag` at `at`, thrown at `velocity`.
  engine::GameObject* Ball(const engine::Vector3& at, const engine::Vector3& velocity, const std::string& tag = "Bullet");
  // A copy of the template at `path` at world `at` (a root).
  engine::GameObject* Spawn(const std::string& path, const engine::Vector3& at);
  // A copy of the segment pieces' template `kind` ("Enemy", "CubeBarrier"...).
  engine::GameObject* Piece(const std::string& kind, const engine::Vector3& at);
  // Frames until `pred` holds, at most `seconds` of game time; false then.
  bool Until(const std::function<bool()>& pred, float seconds);
  // Whether the sound effect plays now.
  bool Playing(game::AudioSFXType sfx) const;
  // Saves of the store that wrote something, so far.
  size_t Saves() const;
  // Waits until the template pool has pre-warmed its effect keys (2 s after it starts).
  void WarmPool();
};

// Active direct children of `lib` tagged `tag`.
int ActiveTagged(engine::GameObject* lib, const std::string& tag);

}  // namespace objects_test
