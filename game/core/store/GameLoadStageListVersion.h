#pragma once
// The A/B variant of the stage list and level files ("stagelistversion").
// A save may hold any number here; readers of the variant check it.

namespace game {

enum class GameLoadStageListVersion : int {
  versionDefault = -1,
  version3770 = 0,
  version3799 = 1,
  version3911 = 2,
};

}  // namespace game
