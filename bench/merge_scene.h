#pragma once
// The merge board's benchmarks' scene: the real game scene on a fresh data
// folder (the start-up tables loaded, the guide done, M = 30), every slot
// holding a level-5 weapon, the board shown.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"

namespace bench {

class BoardScene {
 public:
  BoardScene() : dir_(std::filesystem::temp_directory_path().string() + "/bench-merge-" + std::to_string(getpid())) {
    std::filesystem::remove_all(dir_);
    engine::log::SetStderr(false);
    engine::WorldOptions wo;
    wo.assetsDir = RUNNER_ASSETS_DIR;
    wo.logToStderr = false;
    world_ = std::make_unique<engine::World>(wo);
    engine::PlatformOptions po;
    po.dataDir = dir_;
    std::string error;
    ok_ = engine::StartPlatform(po, error);
    engine::Prefs::SetInt("UserGuideDone", 1);
    engine::Prefs::SetInt("MergeMaxLevel", 30);
    for (int slot = 0; slot < 12; ++slot) engine::Prefs::SetInt("MergePosObj" + std::to_string(slot), 5);
    ok_ = ok_ && game::DataCtrl::Instance().initData(nullptr) && world_->LoadSceneNow(2);
    for (int i = 0; i < 3; ++i) world_->Step();
    ok_ = ok_ && game::MergeBase::Board() != nullptr;
  }
  ~BoardScene() {
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  bool ok() const { return ok_; }
  engine::World& world() { return *world_; }
  game::MergeBase& board() { return *game::MergeBase::Board(); }
  engine::Vector2 Slot(int slot) const {
    engine::Vector2 at{0, 0};
    engine::UI::ScreenCenter(engine::Find("Canvas/UIMenu/MergeBase/MergePositions/MergePos" + std::to_string(slot)),
                             at);
    return at;
  }
  static void Timers(int ms) {
    for (int& t : game::MergeUtils::Instance->timePassLists) t = ms;
  }

 private:
  std::string dir_;
  std::unique_ptr<engine::World> world_;
  bool ok_ = false;
};

}  // namespace bench
