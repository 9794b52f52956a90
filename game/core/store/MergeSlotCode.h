#pragma once
// What a merge-board slot code means: -1 locked, 0 open and empty, L >= 1 a
// weapon of level L, DataObject::MERGEBIGBOX - L a big gift box of level L,
// DataObject::MERGESMALLBOX - L a small gift box of level L. The two box
// ranges stay apart for levels below 9000; any other code (-2 to -1000, -10000)
// is Unknown, and so is a level above the board's highest one when the caller
// gives it. A slot whose code is Unknown falls back to the slot default.
namespace game {

struct MergeSlotCode {
  enum class Kind { Locked, Empty, Weapon, BigBox, SmallBox, Unknown };

  Kind kind = Kind::Unknown;
  int level = 0;  // of the weapon, or of the weapon inside the box

  // `maxLevel` <= 0: no bound on the level.
  static MergeSlotCode Decode(int code, int maxLevel = 0);
};

}  // namespace game
