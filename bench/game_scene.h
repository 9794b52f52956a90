#pragma once
// The real game scene for a benchmark: a world on the project's assets and a
// fresh data folder, a returning player's store (the first-game gift taken:
// its pop-up would cover the menu) with the stored values `beforeLoad`
// writes, the start-up tables loaded, the game scene opened and its first
// three frames run.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/core/store/DataCtrl.h"
#include "game/merge/MergeDataCtrl.h"

namespace bench {

class GameScene {
 public:
  explicit GameScene(const std::string& name, const std::function<void()>& beforeLoad = {})
      : dir_(std::filesystem::temp_directory_path().string() + "/bench-" + name + "-" + std::to_string(getpid())) {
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
    if (ok_) engine::Prefs::SetInt("FirstGameGift", 1);
    if (ok_ && beforeLoad) beforeLoad();
    ok_ = ok_ && game::DataCtrl::Instance().initData(nullptr) && world_->LoadSceneNow(2);
    for (int i = 0; i < 3; ++i) world_->Step();
  }
  ~GameScene() {
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  bool ok() const { return ok_; }
  engine::World& world() { return *world_; }

 private:
  std::string dir_;
  std::unique_ptr<engine::World> world_;
  bool ok_ = false;
};

// The merge clocks' own moments (a gift box, an airdrop, the limited offer)
// are events, not a steady frame: a benchmark keeps them away.
inline void HoldMergeClocks() {
  game::MergeDataCtrl& clocks = *game::MergeDataCtrl::Instance;
  clocks.dropDuration = clocks.ufoDropDuration = 1e9f;
  clocks.speepUpExtraDuration = 1 << 30;
}

}  // namespace bench
