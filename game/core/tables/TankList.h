#pragma once
// A tank row. No file fills this list; it stays empty.

namespace game {

struct TankList {
  int id = 0;
  int type = 0;
  int secondId = 0;
  int unlockedType = 0;
  int parm = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("type", type); v("secondId", secondId); v("unlockedType", unlockedType);
    v("parm", parm);
  }
};

}  // namespace game
