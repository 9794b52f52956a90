/*
 * Turns a stored merge-board integer into a kind and a level by range tests. Results of the box
 * branches meet one shared bound check at the end, and a code that no branch claims keeps the
 * default Unknown.
 */
#include "game/core/store/MergeSlotCode.h"

#include <cstdint>

#include "game/core/store/DataObject.h"

namespace game {

MergeSlotCode MergeSlotCode::Decode(int code, int maxLevel) {
  constexpr int kBoxLevels = DataObject::MERGEBIGBOX - DataObject::MERGESMALLBOX;  // 9000
  MergeSlotCode s;
  int64_t level = 0;
  if (code == -1) {
    s.kind = Kind::Locked;
  } else if (code == 0) {
    s.kind = Kind::Empty;
  } else if (code > 0) {
    s.kind = Kind::Weapon;
    level = code;
  } else if (code < DataObject::MERGESMALLBOX) {
    s.kind = Kind::SmallBox;
    level = int64_t{DataObject::MERGESMALLBOX} - code;
  } else if (code < DataObject::MERGEBIGBOX) {
    level = int64_t{DataObject::MERGEBIGBOX} - code;
    // Code -1003 gives a big box of level 3; -10000 gives 9000 and stays Unknown.
    if (level < kBoxLevels) s.kind = Kind::BigBox;
  }
  if (s.kind == Kind::Weapon || s.kind == Kind::BigBox || s.kind == Kind::SmallBox) {
    if (maxLevel > 0 && level > maxLevel) return MergeSlotCode{};
    s.level = static_cast<int>(level);
  }
  return s;
}

}  // namespace game
