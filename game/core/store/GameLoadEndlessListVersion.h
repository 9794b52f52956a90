#pragma once
// The A/B variant of the generated normal levels ("endlesslistversion").
// A save may hold any number here; readers of the variant check it.

namespace game {

enum class GameLoadEndlessListVersion : int {
  versionDefault = -1,
  version75New = 0,
  version130New = 1,
  version130Now = 2,
};

}  // namespace game
