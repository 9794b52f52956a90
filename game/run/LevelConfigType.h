#pragma once
// Positions in a converted level-editor cell's five values.

namespace game {

struct LevelConfigType {
  static constexpr int LibID = 0;      // small block number, or a segment beyond them (column 0)
  static constexpr int LibHeight = 1;  // copies stacked in the cell
  static constexpr int LibScale = 2;   // size relative to the cell width
  static constexpr int LibObsType = 3;  // -1 plain, 0 hit points, 1 immovable, 2 immovable with hit points
  static constexpr int LibMatType = 4;  // read and not applied
};

}  // namespace game
