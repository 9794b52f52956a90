#pragma once
// The projectiles' and the win's tests: the real game launched from scene 0
// (the run controller's fixture: start-up, SDK and analytics as they run) on
// a stored level, the run started through the menu's start button, and the
// ways to the finish: the rig put just before the level's goal, or the win
// handling called as the win camera calls it.
#include <string>

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/transform.h"
#include "game/player/CarMove.h"
#include "game/player/CommonEndManager.h"
#include "game/run/InitData.h"
#include "game/run/StageModle.h"
#include "tests/runctl/runctl_fixture.h"

namespace shots_test {

using runctl_test::Stored;
using runctl_test::operator+;

constexpr float kFrame = 1.0f / 60;
inline const std::string kPanel = "Canvas/UIManager/GameSuccess";

class WinRun : public runctl_test::Launch {
 public:
  // A run of level `level` (the start button of its kind), on these stored values.
  explicit WinRun(int level, const Stored& stored = {})
      : Launch(Stored{{"LevelNum_Key", level}, {"currentLevel", level}} + stored) {
    const game::StageModle* row = game::InitData::StageRow(level);
    started = ok && TapStart(row && row->type == 2 ? "RewardLevel" : "Play") &&
              game->RunUntil([] { return game::UIManager::_instance->CanPLay; }, 3);
  }

  game::CarMove* player() const { return game::CarMove::_instance; }
  game::CommonEndManager* results() const { return game::CommonEndManager::_instance; }
  engine::GameObject* rig() const { return engine::Find("PLayerNow(Clone)"); }
  engine::GameObject* goal() const { return engine::Find("End(Clone)"); }
  bool PanelShown() const { return Active(kPanel); }
  std::string Text(const engine::Ref<engine::Text>& t) const { return t ? t->text : std::string("<none>"); }

  // The rig just before the goal: it runs into the finish within a few frames.
  void BeforeGoal() {
    const float z = goal()->transform()->position().z;
    rig()->transform()->SetPosition({0, 0, z - 4});
  }
  // Frames until the success panel shows (at most `seconds`); -1 if it does not.
  int FramesUntilPanel(float seconds) {
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
      if (PanelShown()) return i;
      Frames(1);
    }
    return -1;
  }

  bool started = false;
};

}  // namespace shots_test
