#pragma once
// A super-mode segment ("SuperLibJson/SuperLibraryList"): `libraryid` enters the
// pick list once, twice for `weight` 2, three times for `weight` 3.

namespace game {

struct SuperLibModle {
  int endlessid = 0;
  int libraryid = 0;
  int weight = 0;

  // The JSON keys.
  template <class V> void Fields(V& v) {
    v("endlessid", endlessid); v("libraryid", libraryid); v("weight", weight);
  }
};

}  // namespace game
