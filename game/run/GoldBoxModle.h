#pragma once
// A gold-box drop ("BoxJson/BoxList"): `Weight` is the relative weight of drop
// object `ID` - 1 of the gold box.
#include <string>

namespace game {

struct GoldBoxModle {
  int ID = 0;
  std::string Name;
  int Weight = 0;
  int MustDrop = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("ID", ID); v("Name", Name); v("Weight", Weight); v("MustDrop", MustDrop);
  }
};

}  // namespace game
