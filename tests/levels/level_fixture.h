#pragma once
// The level builders' tests: the real game scene and content on a fresh
// world whose tables are loaded as the start-up loads them (the game
// scene's registry lends the grids), a scripted player (the scene's rig,
// moved by hand), and readers of what a build laid: the
// placed segments in road order, the goal, the road surfaces.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/render.h"
#include "engine/transform.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/InitData.h"
#include "game/run/LibContorl.h"
#include "game/run/PrefabLib.h"
#include "game/ui/UIManager.h"
#include "tests/support/test_assets.h"
#include "tests/support/test_game.h"

namespace levels_test {

// Stored values a case starts from.
struct Saved {
  int level = 1;
  int stageListVersion = -1;
  int endlessListVersion = -1;
  int diedCount = 0;      // PLayerDiedCount
  int diedHere = 0;       // CurrentLVPLayerDiedCount
  int bossType = 0;       // BossTypeNum
  int bossGivenUp = 0;    // IsBossLvPLayDie
};

class Level {
 public:
  explicit Level(const Saved& saved = {}, uint64_t seed = 1, std::string assetsDir = "") {
    testsupport::TestGameOptions o;
    o.loadFirstScene = false;
    o.now = "2026-12-25 10:00:00";
    o.seed = seed;
    o.assetsDir = std::move(assetsDir);
    game = std::make_unique<testsupport::TestGame>(o);
    Store(saved);
    engine::log::StartCapture();
    loaded = game->world().LoadSceneNow(2) && game::DataCtrl::Instance().initData(nullptr);
    if (loaded) game->Step();  // the scene's first frame: its objects have started when a run begins
  }
  ~Level() { engine::log::StopCapture(); }

  // Writes the stored values the level choice reads (the data store's copy too).
  static void Store(const Saved& s) {
    namespace D = game;
    engine::Prefs::SetInt(D::DataObject::LevelNum_Key, s.level);
    engine::Prefs::SetInt(D::DataObject::STAGELISTVERSION, s.stageListVersion);
    engine::Prefs::SetInt(D::DataObject::ENDLESSLISTVERSION, s.endlessListVersion);
    engine::Prefs::SetInt(D::DataObject::PLayerDiedCount, s.diedCount);
    engine::Prefs::SetInt(D::DataObject::CurrentLVPLayerDiedCount, s.diedHere);
    engine::Prefs::SetInt(D::DataObject::BossTypeNum, s.bossType);
    engine::Prefs::SetInt(D::DataObject::IsBossLvPLayDie, s.bossGivenUp);
    game::DataCtrl& d = game::DataCtrl::Instance();
    d.PLayerDiedCount = s.diedCount;
    d.CurrentLVPLayerDiedCount = s.diedHere;
    d.BossTypeNum = s.bossType;
    d.IsBossLvPLayDie = s.bossGivenUp;
    d.StageListVersion = static_cast<game::GameLoadStageListVersion>(s.stageListVersion);
    d.EndlessListVersion = static_cast<game::GameLoadEndlessListVersion>(s.endlessListVersion);
  }

  // A fresh game scene (a fresh run) for level `n`, the tables kept.
  bool Reload(int n) {
    engine::Prefs::SetInt(game::DataObject::LevelNum_Key, n);
    if (player) player = nullptr;  // the scripted player goes with the scene
    if (!game->world().LoadSceneNow(2)) return false;
    game->Step();
    return true;
  }

  game::UIManager* board() const { return game::UIManager::_instance; }

  // The player at world z: the scene's rig, moved by hand (it stands still
  // until a run starts), or an object of its name and tag without one.
  engine::GameObject* PlayerAt(float z) {
    if (!player) player = engine::Find("PLayerNow(Clone)");
    if (!player) {
      player = engine::CreateGameObject("PLayerNow(Clone)");
      player->tag = "PlayerReal";
    }
    player->transform()->SetPosition({0, 0, z});
    // The display moves the rings while play runs: a player placed by hand stands for a run.
    if (game::UIManager* b = board()) b->isStartGame = true;
    return player;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }

  // Every placed segment passes until the level has nothing more to stream:
  // the player stands far beyond the road, so each placed segment and money
  // pile asks its builder once, as the streaming does.
  void StreamAll() {
    PlayerAt(1e6f);
    int placed = -1;
    for (int guard = 0; guard < 40 && placed != PlacedCount(); ++guard) {
      placed = PlacedCount();
      Frames(2);
    }
  }

  // Active segments under "LibParents" in road order (z, then placing order).
  static std::vector<engine::GameObject*> Segments() {
    std::vector<engine::GameObject*> out;
    engine::Transform* parents = engine::Find("LibParents")->transform();
    for (int i = 0; i < parents->childCount(); ++i) {
      engine::GameObject* go = parents->GetChild(i)->gameObject();
      if (go->activeSelf() && !go->isPendingDestroy() && go->GetComponent<game::LibContorl>()) out.push_back(go);
    }
    std::stable_sort(out.begin(), out.end(), [](engine::GameObject* a, engine::GameObject* b) {
      return a->transform()->position().z < b->transform()->position().z;
    });
    return out;
  }
  static int PlacedCount() { return static_cast<int>(Segments().size()); }

  // The segment ids of the placed segments (their names are their ids).
  static std::vector<int> Ids() {
    std::vector<int> ids;
    for (engine::GameObject* go : Segments()) ids.push_back(std::stoi(go->name));
    return ids;
  }
  static std::vector<float> Zs() {
    std::vector<float> zs;
    for (engine::GameObject* go : Segments()) zs.push_back(go->transform()->position().z);
    return zs;
  }

  // Every live object called `name`.
  static std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> all, out;
    engine::AllObjects(all);
    for (engine::GameObject* go : all)
      if (go->name == name && !go->isPendingDestroy() && go->activeInHierarchy()) out.push_back(go);
    return out;
  }
  static std::vector<engine::GameObject*> Goals() { return Named("End(Clone)"); }

  // The z ranges the road surfaces (objects tagged "Road") cover, merged; the
  // widest uncovered stretch between `from` and `to` is returned.
  static float WidestGap(float from, float to) {
    std::vector<engine::GameObject*> all;
    engine::AllObjects(all);
    std::vector<std::pair<float, float>> spans;
    for (engine::GameObject* go : all) {
      if (!go->activeInHierarchy() || go->isPendingDestroy() || !go->CompareTag("Road")) continue;
      if (const engine::Renderer* r = go->GetComponent<engine::Renderer>()) {
        const engine::Bounds b = r->bounds();
        spans.emplace_back(b.min().z, b.max().z);
      }
    }
    std::sort(spans.begin(), spans.end());
    float reached = from, widest = 0;
    for (const auto& [lo, hi] : spans) {
      if (hi <= reached) continue;
      if (lo > to) break;
      if (lo > reached) widest = std::max(widest, std::min(lo, to) - reached);
      reached = std::max(reached, hi);
      if (reached >= to) break;
    }
    if (reached < to) widest = std::max(widest, to - reached);
    return widest;
  }

  // Log lines captured so far holding `part`.
  static int Logged(const std::string& part) {
    int n = 0;
    for (const auto& line : engine::log::CapturedLines())
      if (line.text.find(part) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<testsupport::TestGame> game;
  bool loaded = false;
  engine::GameObject* player = nullptr;
};

}  // namespace levels_test

namespace levels_test {

// A level file's text: a header, then one line per row ("color,library_id,level_id,area_id,distance").
inline std::string LevelFile(const std::vector<std::vector<int>>& rows) {
  std::string text = "color,library_id,level_id,area_id,distance\n";
  for (const auto& r : rows) {
    for (size_t i = 0; i < r.size(); ++i) text += (i ? "," : "") + std::to_string(r[i]);
    text += "\n";
  }
  return text;
}

// Rows of segment ids for level `levelId`, each with gap `gap`.
inline std::string LevelOf(int levelId, const std::vector<int>& ids, int gap = 20) {
  std::vector<std::vector<int>> rows;
  for (int id : ids) rows.push_back({1, id, levelId, 1, gap});
  return LevelFile(rows);
}

// A stage list of `rows` plain rows (type 1, stage_type 1) playing level `levelId`.
inline std::shared_ptr<game::StageData> PlainStages(int rows, int levelId = 1) {
  auto data = std::make_shared<game::StageData>();
  for (int n = 1; n <= rows; ++n) {
    game::StageModle row;
    row.stage_id = n;
    row.type = 1;
    row.level_id = levelId;
    row.combination_id = 1 + (n - 1) % 11;
    row.stage_type = 1;
    data->StageList.push_back(row);
  }
  return data;
}

// The road pieces laid for segments: every "Bumo_road(Clone)" except the run's first surface.
inline std::vector<engine::GameObject*> JoinPieces(const game::UIManager* board) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* go : Level::Named("Bumo_road(Clone)")) {
    bool first = false;
    for (const auto& r : board->RoadList) first = first || r.get() == go;
    if (!first) out.push_back(go);
  }
  std::stable_sort(out.begin(), out.end(), [](engine::GameObject* a, engine::GameObject* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  return out;
}

// The real game scene on a copy of the shipped assets with files of the
// test's own (written before the tables load, so grids count too); each Play
// is a fresh run of `level` (the scene loaded again) on the stage rows given.
class OwnContent {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;
  explicit OwnContent(int level, const Files& files = {})
      : written_(Write(files)), w(Saved{.level = level}, 1, assets.path()), level_(level) {}

  bool Write(const Files& files) {
    for (const auto& [path, text] : files) assets.Write(path, text);
    return true;
  }
  game::UIManager* Play(std::shared_ptr<game::StageData> stages, Saved saved = {}) {
    if (!w.Reload(level_)) return nullptr;
    game::InitData::stageData = std::move(stages);
    saved.level = level_;
    Level::Store(saved);
    engine::log::StartCapture();  // this run's lines only
    w.board()->InitLib();
    return w.board();
  }

  testsupport::TestAssets assets{testsupport::TestAssets::ShippedEverything};

 private:
  bool written_;

 public:
  Level w;

 private:
  int level_;
};

}  // namespace levels_test
