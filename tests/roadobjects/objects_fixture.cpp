/*
 * Builds the running game scene that the road object tests share and the actors they place in it.
 * The constructor sets the run's gravity, creates the player before the first frames run, and
 * reports through ready whether the interface, controller and skill pointers were all found. Spawn
 * is the path by which road and segment templates become placed copies, while Pusher and Ball
 * assemble bare physics bodies instead. Time moves on through the Frames, Seconds and RunUntil
 * calls, so a test places its objects first and then steps.
 */
#include "tests/roadobjects/objects_fixture.h"

#include "engine/audio.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/run/GameManager.h"

namespace objects_test {

ENGINE_REGISTER(TestPusher)

void TestPusher::FixedUpdate() {
  // The velocity is in units per second, since it is scaled by the fixed step. An object without a
  // rigidbody stays put.
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->MovePosition(transform()->position() + velocity * engine::Time::fixedDeltaTime());
}

Objects::Objects(uint64_t seed) : Road(seed, /*tables=*/true) {
  // Leaves ready false and the pointers null, which is why tests assert ready first.
  if (!loaded || !tablesLoaded) return;
  engine::Physics::SetGravity({0, -60, 0});  // what a run sets
  ui = game::UIManager::_instance;
  Player(-1000);
  Frames(2);  // the scene's first updates (the blackboard and the run controller start)
  // The run controller keeps the selected character model's skill component
  // as the run's; the scripted player's stands in only without one.
  if (game::GameManager* gm = game::GameManager::_instance; gm && gm->playerskill) skill = gm->playerskill.get();
  if (skill) skill->AddEnergyNum = 0;  // the cases count charges from an empty bar
  ready = ui && car && skill;
}

void Objects::Mode(game::LevelType t) {
  ui->leveltype = t;
  data().CurrentMode = static_cast<int>(t);
}

engine::GameObject* Objects::Player(float z, float x) {
  // The first call builds the player and its components; later calls just move the same object, so
  // car and skill stay valid.
  if (!player) {
    Road::PlayerAt(z);
    car = player->AddComponent<game::CarMove>();
    skill = player->AddComponent<game::PlayerSkill>();
    if (game::GameManager* gm = game::GameManager::_instance) {
      gm->PLayerModle = player;
      gm->playerskill = skill;
    }
  }
  player->transform()->SetPosition({x, 0, z});
  return player;
}

engine::GameObject* Objects::RoadUnder(float z0, float z1) {
  engine::GameObject* piece = Spawn("Prefabs/Run/Bumo_road", {0, 0, z0});
  // A scale of 1 covers 10 units of z: a stretch from 100 to 300 gives 200 / 10 = 20.
  piece->transform()->SetLocalScale({1, 1, (z1 - z0) / 10});
  return piece;
}

engine::GameObject* Objects::Pusher(const engine::Vector3& at, const engine::Vector3& size,
                                    const engine::Vector3& velocity) {
  engine::GameObject* go = engine::CreateGameObject("TestPusher");
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(size);
  go->AddComponent<engine::BoxCollider>();
  go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  go->AddComponent<TestPusher>()->velocity = velocity;
  return go;
}

engine::GameObject* Objects::Ball(const engine::Vector3& at, const engine::Vector3& velocity, const std::string& tag) {
  engine::GameObject* go = engine::CreateGameObject("TestBall");
  go->tag = tag;
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  go->AddComponent<engine::SphereCollider>();
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  // Continuous detection keeps a fast ball from passing through a thin collider between two steps.
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  body->SetVelocity(velocity);
  return go;
}

engine::GameObject* Objects::Spawn(const std::string& path, const engine::Vector3& at) {
  engine::GameObject* tpl = engine::Resources::Load(path);
  if (!tpl) return nullptr;
  engine::GameObject* go = engine::Instantiate(tpl);
  go->transform()->SetPosition(at);
  return go;
}

engine::GameObject* Objects::Piece(const std::string& kind, const engine::Vector3& at) {
  return Spawn("Prefabs/Run/Blocks/" + kind, at);
}

bool Objects::Until(const std::function<bool()>& pred, float seconds) {
  return game->RunUntil(pred, seconds);
}

bool Objects::Playing(game::AudioSFXType sfx) const {
  const game::AudioCtrl* audio = game::AudioCtrl::Instance;
  // A negative enum value becomes a huge index here and fails the bounds check below.
  const size_t i = static_cast<size_t>(sfx);
  if (!audio || i >= audio->audioSFXSources.size()) return false;
  const engine::AudioSource* source = audio->audioSFXSources[i].get();
  return source && source->isPlaying();
}

size_t Objects::Saves() const { return engine::Prefs::Store().saves(); }

void Objects::WarmPool() { Seconds(2.1f); }

int ActiveTagged(engine::GameObject* lib, const std::string& tag) {
  int n = 0;
  // Reads each child's own flag, so children count even while lib itself is hidden.
  for (engine::Transform* c : lib->transform()->children())
    if (c->gameObject()->activeSelf() && c->gameObject()->CompareTag(tag)) ++n;
  return n;
}

}  // namespace objects_test
