#pragma once
// Music indexes. 0 and 1 are the two boss themes, 2 the theme of a normal run
// (two names share it). The music list is longer than this: any index of it
// may be played. The audio component owns this list.

namespace game {

enum class AudioBGMType : int {
  BGMNORMALGOLD = 2,
  BGMNORMAL = 2,
  BGMBOSS1 = 0,
  BGMBOSS2 = 1,
};

}  // namespace game
