#pragma once
// The merge board's benchmarks' scene: the real game scene (bench/game_scene.h)
// with the guide done, M = 30 and every slot holding a level-5 weapon, the
// board shown (no pop-up of the menu's greeting chain over it).
#include <string>

#include "bench/game_scene.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/merge/MergeBase.h"
#include "game/merge/MergeUtils.h"

namespace bench {

class BoardScene {
 public:
  BoardScene()
      : scene_("merge", [] {
          engine::Prefs::SetInt("UserGuideDone", 1);
          engine::Prefs::SetInt("MergeMaxLevel", 30);
          // The character of merge level 8 already unlocked: the menu's chain
          // would bring it through the reward pop-up, over the board.
          engine::Prefs::SetInt("characterStateNew9", 1);
          for (int slot = 0; slot < 12; ++slot) engine::Prefs::SetInt("MergePosObj" + std::to_string(slot), 5);
        }) {}
  bool ok() const { return scene_.ok() && game::MergeBase::Board() != nullptr; }
  engine::World& world() { return scene_.world(); }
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
  GameScene scene_;
};

}  // namespace bench
