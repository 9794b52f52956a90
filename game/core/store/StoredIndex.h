#pragma once
// A stored number that picks an entry of a table or an array (a boss number,
// a defeat count as a boss table's row, a selected row...). The save may hold
// any integer: the data store keeps it as stored, and each use checks it here
// and falls back to the value's default, never reading outside the table.
//
//   const TankBossDataStruct* row = StoredIndex::Row(dc.TankBossData, dc.TanksBossdefeatCount, 0,
//                                                    "TanksBossdefeatCount");
#include <cstddef>
#include <string_view>
#include <vector>

namespace game {

class StoredIndex {
 public:
  // `index` when 0 <= index < size; otherwise `fallback` (logged, naming
  // `what`), or -1 when the fallback picks no entry either.
  static int Checked(int index, size_t size, int fallback, std::string_view what);

  // The entry `Checked` picks, or null when the table has neither entry.
  template <class T>
  static const T* Row(const std::vector<T>& rows, int index, int fallback, std::string_view what) {
    int i = Checked(index, rows.size(), fallback, what);
    return i < 0 ? nullptr : &rows[static_cast<size_t>(i)];
  }
};

}  // namespace game
