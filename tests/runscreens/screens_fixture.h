#pragma once
// The run screens' tests: the real game launched from scene 0 (the SDK
// stand-in answered, so rewarded videos play by the case's `video` setting),
// a returning player's save with the case's stored values, the menu's start
// button pressed through the hit test, and a run of the real level. A case
// that needs the player to stay alive takes the level's segments away; a
// death is the player's own death handling; a win is the goal line crossed.
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/player/CarMove.h"
#include "tests/runctl/runctl_fixture.h"

namespace screens_test {

using runctl_test::Stored;
using runctl_test::operator+;

inline testsupport::TestGameOptions Video(const std::string& ending, float delay = 0) {
  testsupport::TestGameOptions o;
  o.video = ending;
  o.videoDelay = delay;
  return o;
}

// A merge board with a level-5 weapon: the coin unit of run rewards is above 0.
inline Stored EarningBoard() { return {{"MergePosObj1", 5}, {"MergeMaxLevel", 5}}; }

class ScreenRun : public runctl_test::Launch {
 public:
  explicit ScreenRun(int level, const Stored& stored = {}, testsupport::TestGameOptions o = {})
      : Launch(Stored{{"LevelNum_Key", level}} + stored, std::move(o)) {}

  game::CarMove* player() const { return game::CarMove::_instance; }

  // The run started and playing; with `clearRoad` nothing of the level is left in the player's way.
  bool Start(bool clearRoad = true) {
    if (!ok || !TapStart()) return false;
    if (!game->RunUntil([this] { return board() && board()->isStartGame && player(); }, 5)) return false;
    if (clearRoad) player()->RecycleLibs();
    return true;
  }
  void Die() {
    player()->PLayerDied();
    Frames(1);
  }
  // The goal line just ahead of the player: the finish, then the settlement.
  bool Win() {
    engine::GameObject* goal = engine::Instantiate(engine::Resources::Load("Prefabs/Run/Levels/End"));
    const engine::Vector3 p = player()->transform()->position();
    goal->transform()->SetPosition({p.x, 0, p.z + 3});
    return game->RunUntil([this] { return Active("Canvas/UIManager/GameSuccess"); }, 5);
  }
  bool Tap(const std::string& path) {
    testsupport::Finger finger(*game);
    return finger.Tap(path);
  }
  int Pref(const std::string& key, int def = 0) const { return game->PrefInt(key, def); }
  std::string PrefText(const std::string& key) const { return game->PrefString(key); }
  // The `param` of each event of that name, in order.
  std::vector<std::string> Params(const std::string& event, const std::string& param) const {
    std::vector<std::string> out;
    for (const auto& c : Events(event)) {
      const std::string& json = c.args.size() > 1 ? c.args[1] : std::string();
      const std::string key = "\"" + param + "\":\"";
      const size_t at = json.find(key);
      out.push_back(at == std::string::npos ? "" : json.substr(at + key.size(), json.find('"', at + key.size()) -
                                                                                    (at + key.size())));
    }
    return out;
  }
  std::string Text(const std::string& path) const {
    engine::GameObject* go = engine::Find(path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

}  // namespace screens_test
