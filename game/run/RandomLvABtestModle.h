#pragma once
// A position of a generated-level plan ("AB/EndLessList/130LvListJson" + 1..5):
// the difficulty class of the segment and, per class, a gap range "min-max".
#include <string>

namespace game {

struct RandomLvABtestModle {
  int ID = 0;
  int LibHard = 0;
  std::string Distance_1;
  std::string Distance_2;
  std::string Distance_3;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("ID", ID); v("LibHard", LibHard); v("Distance_1", Distance_1); v("Distance_2", Distance_2);
    v("Distance_3", Distance_3);
  }
};

}  // namespace game
