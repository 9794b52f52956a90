#pragma once
// A loading tip: a row of "language/tipsScn" or "language/tipsEn".
#include <string>

namespace game {

struct Tips {
  int id = 0;
  std::string tips;

  // The columns of a row, in file order.
  template <class V> void Fields(V& v) {
    v("id", id); v("tips", tips);
  }
};

}  // namespace game
