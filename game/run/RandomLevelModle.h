#pragma once
// A row of a generated-level table ("RandomLevel/RandomLevel",
// "130RandomSurface/130RandomSurface"): a segment id with its weight, gap range
// and difficulty class; `length` is read from the first row only.

namespace game {

struct RandomLevelModle {
  int Number = 0;
  int library_id = 0;
  int weight = 0;
  int MinDistance = 0;
  int MaxDistance = 0;
  int length = 0;
  int hard = 0;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("Number", Number); v("library_id", library_id); v("weight", weight);
    v("MinDistance", MinDistance); v("MaxDistance", MaxDistance); v("length", length);
    v("hard", hard);
  }
};

}  // namespace game
