#pragma once
// A pair of board slots holding weapons of one level; both -1 when none.

namespace game {

struct SameIJ {
  int i = -1;
  int j = -1;
};

}  // namespace game
