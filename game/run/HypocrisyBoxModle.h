#pragma once
// A step of the gold-box drop sequence ("BoxJson/hypocrisyBox"): `ID` k selects
// drop object k - 1 of the gold box.

namespace game {

struct HypocrisyBoxModle {
  int ID = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("ID", ID);
  }
};

}  // namespace game
