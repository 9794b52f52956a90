#pragma once
// The built-in scene looks: SceneEnvData entry combination_id - 1 dresses a
// normal level, entry 10 the super mode, and DarkModeSceneEnvironment the
// dark mode. Made on first use in the running world and never changed.
#include <array>

#include "game/run/DarkModeSceneEnvironment.h"
#include "game/run/SceneEnvironment.h"

namespace game {

class GameDefaultDataManager {
 public:
  static GameDefaultDataManager& Instance();

  GameDefaultDataManager();

  static constexpr int kPresetCount = 11;
  static constexpr int kSuperPreset = 10;

  std::array<SceneEnvironment, kPresetCount> SceneEnvData;
  ::game::DarkModeSceneEnvironment DarkModeSceneEnvironment;

  // The preset of a stage row's combination_id (1 to 11). An id outside that
  // range is clamped into it, with a warning.
  const SceneEnvironment& ForCombination(int combinationId) const;
  static int PresetIndex(int combinationId);
};

}  // namespace game
