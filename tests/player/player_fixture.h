#pragma once
// The player's tests: the real game scene (its rig "PLayerNow(Clone)", the
// template pool, the blackboard) on a fresh world whose store and tables are
// loaded as start-up loads them, a run started through the run controller's
// start, the road and the trigger templates placed as a level builder would
// place them, and the shared test finger.
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "engine/gameobject.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/Test.h"
#include "game/core/store/DataCtrl.h"
#include "game/player/Car.h"
#include "game/player/CarMove.h"
#include "game/run/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/weapons/bullet.h"
#include "tests/support/finger.h"
#include "tests/support/test_game.h"

namespace player_test {

constexpr float kFrame = 1.0f / 60;

class PlayerRun {
 public:
  // The game scene on the stored values `prefs` sets (called before the store loads).
  explicit PlayerRun(const std::function<void()>& prefs = {}) {
    testsupport::TestGameOptions o;
    o.loadFirstScene = false;
    o.now = "2026-12-25 10:00:00";
    game = std::make_unique<testsupport::TestGame>(o);
    // A returning player: the first-game gift taken and the level tips seen,
    // so the start goes straight into the run.
    engine::Prefs::SetInt("FirstGameGift", 1);
    engine::Prefs::SetInt("levelGuideCount", 5);
    if (prefs) prefs();
    ok = game::DataCtrl::Instance().initData(nullptr) && game->world().LoadSceneNow(2);
    finger = std::make_unique<testsupport::Finger>(*game);
    engine::log::StartCapture();
  }
  ~PlayerRun() { engine::log::StopCapture(); }

  game::CarMove* player() const { return game::CarMove::_instance; }
  game::Car* rig() const { return game::Car::_instance; }
  game::UIManager* board() const { return game::UIManager::_instance; }
  game::GameManager* run() const { return game::GameManager::_instance; }
  game::Test* tuning() const { return game::Test::_instance; }
  game::BulletManager* pool() const { return game::BulletManager::_Instance; }
  engine::Transform* body() const { return player()->transform(); }

  // The run's start, as the menu's start button asks for it, on level
  // `level`; with `road`, on a road far longer than the start board. The
  // level the builders lay (segments and goal) is taken away again unless
  // `keepLevel`: each test places what it meets.
  void Start(int level = 1, bool road = true, bool keepLevel = false) {
    engine::Prefs::SetInt("LevelNum_Key", level);  // the run controller reads the level number from the store
    board()->LevelNum = level;
    if (road) Road(-30, 3000);
    run()->GameStart();
    if (keepLevel) return;
    player()->RecycleLibs();
    if (engine::GameObject* goal = engine::Find("End(Clone)")) engine::Destroy(goal);
    if (!road)  // the level's own road pieces go too: only the test's road is under the player
      if (engine::GameObject* pieces = engine::Find("AllRoad")) pieces->SetActive(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  // One road piece from z0 to z1 (the piece is 10 long from its origin).
  engine::GameObject* Road(float z0, float z1) {
    engine::GameObject* road = engine::Instantiate(engine::Resources::Load(board()->Bumo_road));
    road->transform()->SetPosition({0, 0, z0});
    road->transform()->SetLocalScale({1, 1, (z1 - z0) / 10});
    return road;
  }
  // A copy of a template at `at`.
  engine::GameObject* Place(const std::string& path, const engine::Vector3& at) {
    engine::GameObject* tpl = engine::Resources::Load(path);
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tpl);
    go->transform()->SetPosition(at);
    return go;
  }
  // A template placed `ahead` units before the player, on its line.
  engine::GameObject* Ahead(const std::string& path, float ahead, float y = 0) {
    const engine::Vector3 p = body()->position();
    return Place(path, {p.x, y, p.z + ahead});
  }

  // A volume with `tag` (and `name`), trigger or solid, `ahead` of the player at its height.
  engine::GameObject* Volume(const std::string& name, const std::string& tag, bool trigger, float ahead = 0) {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->tag = tag;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({3, 3, 1});
    box->SetIsTrigger(trigger);
    if (!trigger) go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    const engine::Vector3 p = body()->position();
    go->transform()->SetPosition({p.x, p.y + 1.5f, p.z + ahead});
    return go;
  }
  // The player rides a moving road: its y position is free (it can fall).
  void FreeFall() {
    Volume("MoveRoadTrigger", "MoveRoad", true);
    Frames(2);
  }

  // A copy of a real character model renamed `name`, put in the selected
  // character's place under the model holder: the run controller takes it as
  // the selected model from the next frame on.
  engine::GameObject* SelectModel(const std::string& name,
                                  const std::string& tpl = "Prefabs/AllPLayerPrefabs/AllMan/body_1") {
    engine::Transform* holder = run()->AllMan->transform();
    engine::GameObject* model = engine::Instantiate(engine::Resources::Load(tpl), holder);
    model->name = name;
    const game::DataCtrl& d = game::DataCtrl::Instance();
    model->transform()->SetSiblingIndex(d.CharacterLists[static_cast<size_t>(d.SelectedCharacter)].secondId - 1);
    return model;
  }

  // Copies of the pool's key `key` launched since the last call: taken out of
  // the pool, or relaunched (their age went back), since then.
  int ShotsThisFrame(const std::string& key) {
    auto it = pool()->m_dic.find(key);
    if (it == pool()->m_dic.end()) return 0;
    int n = 0;
    for (const auto& copy : it->second) {
      auto* b = copy ? copy->GetComponent<game::bullet>() : nullptr;
      if (!b) continue;
      const float age = copy->activeSelf() ? b->times : -1;
      auto seen = ages_.find(copy.get());
      if (age >= 0 && (seen == ages_.end() || seen->second < 0 || age < seen->second)) ++n;
      ages_[copy.get()] = age;
    }
    return n;
  }
  // The copies that ShotsThisFrame counted last, launched in that frame.
  std::vector<game::bullet*> Launched(const std::string& key) const {
    std::vector<game::bullet*> out;
    auto it = pool()->m_dic.find(key);
    if (it == pool()->m_dic.end()) return out;
    for (const auto& copy : it->second)
      if (auto* b = copy ? copy->GetComponent<game::bullet>() : nullptr; b && copy->activeSelf() && b->times < 1.5f * kFrame)
        out.push_back(b);
    return out;
  }
  // A shot's flight velocity: its body's, or its own for a copy without one.
  static engine::Vector3 Flight(const game::bullet* b) {
    const auto* body = b->GetComponent<engine::Rigidbody>();
    return body ? body->velocity() : b->velocity;
  }
  int ActiveCopies(const std::string& key) const {
    auto it = pool()->m_dic.find(key);
    if (it == pool()->m_dic.end()) return 0;
    int n = 0;
    for (const auto& copy : it->second) n += copy && copy->activeSelf() ? 1 : 0;
    return n;
  }
  // The weapon's shot key: "Green" + (secondId - 1).
  std::string WeaponKey() const {
    const game::DataCtrl& d = game::DataCtrl::Instance();
    return "Green" + std::to_string(d.AmmoLists[static_cast<size_t>(d.SelectedAmmo)].secondId - 1);
  }
  bool Dead() const { return !player()->gameObject()->activeInHierarchy() && board()->isGameOver; }
  int Copies(const char* parentName) const { return engine::Find(parentName)->transform()->childCount(); }

  std::unique_ptr<testsupport::TestGame> game;
  std::unique_ptr<testsupport::Finger> finger;
  bool ok = false;

 private:
  std::map<const engine::GameObject*, float> ages_;  // each copy's age when ShotsThisFrame last looked
};

}  // namespace player_test
