#pragma once
// The road's tests: the real game scene on a fresh world (its pool holds one
// parked copy of every segment once the registry has woken), a scripted
// player (an object with the rig's name and tag, moved by hand, in place of
// the scene's rig, which is switched off), segments
// placed as the level builders place them, and the streaming's requests read
// from the log.
#include <memory>
#include <string>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/LibContorl.h"
#include "game/run/LibsManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/test_game.h"

namespace road_test {

class Road {
 public:
  // With `tables`, the start-up tables are read first (the stage list, the
  // box tables...), as the start-up gate does before the game scene opens.
  explicit Road(uint64_t seed = 1, bool tables = false) {
    testsupport::TestGameOptions o;
    o.loadFirstScene = false;
    o.now = "2026-12-25 10:00:00";
    o.seed = seed;
    game = std::make_unique<testsupport::TestGame>(o);
    if (tables) tablesLoaded = game::DataCtrl::Instance().initData(nullptr);
    loaded = game->world().LoadSceneNow(2);
    // The scene's own rig stays out of the way of the scripted player.
    if (engine::GameObject* rig = engine::Find("PLayerNow(Clone)")) rig->SetActive(false);
    engine::log::StartCapture();
  }
  ~Road() { engine::log::StopCapture(); }

  game::LibsManager* pool() const { return game::LibsManager::_instance; }
  game::UIManager* board() const { return game::UIManager::_instance; }
  engine::Transform* libParents() const { return engine::Find("LibParents")->transform(); }

  // The player at world z (made on first use).
  engine::GameObject* PlayerAt(float z) {
    if (!player) {
      player = engine::CreateGameObject("PLayerNow(Clone)");
      player->tag = "PlayerReal";
    }
    player->transform()->SetPosition({0, 0, z});
    return player;
  }

  // Segment `id` from the pool (asked twice, as the builders do), with its
  // streaming component, at (0, 0, z) under "LibParents".
  engine::GameObject* Place(int id, float z) {
    const std::string key = game::LibsManager::Key(id);
    engine::GameObject* lib = pool()->GetGameObjectInDic(key);
    if (!lib) lib = pool()->GetGameObjectInDic(key);
    if (!lib) return nullptr;
    if (!lib->GetComponent<game::LibContorl>()) lib->AddComponent<game::LibContorl>();
    lib->transform()->SetPosition({0, 0, z});
    lib->transform()->SetParent(libParents());
    return lib;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  void Seconds(float s) { game->RunSeconds(s); }

  // Requests the streaming has made so far, of one builder ("UIManager.dynamicCreateLib"...) or of any.
  static int Requests(const std::string& builder = "") {
    int n = 0;
    for (const auto& line : engine::log::CapturedLines())
      if (line.text.find("next segment from " + builder) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<testsupport::TestGame> game;
  bool loaded = false;
  bool tablesLoaded = false;
  engine::GameObject* player = nullptr;
};

}  // namespace road_test
