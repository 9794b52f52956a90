#pragma once
// The menu's strip of the next five levels: each slot shows its level number,
// or the marker of a coin, new-scene or boss level; the end marker names the
// next boss level (or, when a boss is already on the strip, the next coin
// level). Filled at its first frame.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace game {

class UILevelInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> progressBar;
  std::vector<engine::Ref<engine::Image>> normalLevels;       // one per slot, the end marker last
  std::vector<engine::Ref<engine::GameObject>> specialLevels;  // child 0, 1 images; child 2 holds a label
  std::vector<engine::Ref<engine::Text>> specialDesc;
  int cnt = 5;

  template <class V> void Fields(V& v) {
    v("progressBar", progressBar);
    v("normalLevels", normalLevels);
    v("specialLevels", specialLevels);
    v("specialDesc", specialDesc);
    v("cnt", cnt);
  }

  void Start() override { ShowLevelInfo(); }
  void ShowLevelInfo();
  // The next level after `currentLevel` whose stage row has type 2 (coin) or
  // 4 (boss), in decimal; "0" when there is none.
  static std::string GetNextCoinLevelID(int currentLevel);
  static std::string GetNextBossLevelID(int currentLevel);

 private:
  static std::string NextLevelOfType(int currentLevel, int type);
  // Slot i's marker: the two images and the description.
  void Mark(size_t i, const engine::Sprite& back, const engine::Sprite& frame, const std::string& desc, bool bossIcon);
};

}  // namespace game
