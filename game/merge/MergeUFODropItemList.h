#pragma once
// A row of "data/MergeUFODropItemList" (loaded, never read).
// The merge mini-game owns this record and its reader.

namespace game {

struct MergeUFODropItemList {
  int level = 0;
  int randLevel1 = 0;
  int randRate1 = 0;
  int randLevel2 = 0;
  int randRate2 = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("level", level); v("randLevel1", randLevel1); v("randRate1", randRate1);
    v("randLevel2", randLevel2); v("randRate2", randRate2);
  }
};

}  // namespace game
