#pragma once
// The gold box on a normal level's road. A projectile's hit starts ShowOBJ:
// half a second later the box drops the next item of the drop sequence (a
// ticket or a voucher), which is booked at once, reported to analytics and
// flies to its target; 0.2 s after that the box goes. BoxBoom plays the
// opening animation once the box's hits are used up. The two weighted draws
// are there for the box's animation events; the game's code never calls them.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/routine.h"

namespace game {

class GoldBox : public engine::Behaviour {
 public:
  int BoxHp = 3;                    // hits left before the box opens
  std::vector<std::string> DropObj;  // item templates: entry k - 1 is the item of sequence id k
  int Num = 0;                      // which target the dropped item flies to, 1 or 2
  bool isInstanceBox = false;       // the box has dropped its item
  int randomNum = 0;                // the last results of the two weighted draws
  int randomNums = 0;

  template <class V> void Fields(V& v) {
    v("BoxHp", BoxHp);
    v("DropObj", DropObj);
    v("Num", Num);
    v("isInstanceBox", isInstanceBox);
  }
  template <class V> static void Methods(V& v) {
    v("NoSuperBlickLvRandom", &GoldBox::NoSuperBlickLvRandom);
    v("NoSuperLvRandom", &GoldBox::NoSuperLvRandom);
  }

  // The opening animation ("AnimState" 1) once BoxHp is 0 or below.
  void BoxBoom();
  // Drops the item 0.5 s later, once per box.
  engine::Routine ShowOBJ();
  // Drops the item of the drop sequence now.
  void ShowObj();
  // Drops an item by a weighted draw over box-table rows 0, 1, 3 and 4
  // (NoSuperLvRandom: and 5).
  void NoSuperBlickLvRandom();
  void NoSuperLvRandom();
  // Hands the dropped item its target and closes the box 0.2 s later.
  void move(engine::GameObject* Money);

  // The index of the drop sequence ShowObj drops from, after skipping the
  // entries whose kind is locked (stored under "HypocrisyBoxNum" as it
  // moves); -1 when every entry it meets in one pass over the table is
  // locked, or the table is empty.
  static int WalkDropSequence();

  static constexpr float kDropDelay = 0.5f;
  static constexpr float kCloseDelay = 0.2f;

 private:
  // A copy of DropObj[index] at the box, booked by its tag (when `book`),
  // reported, and sent to its target.
  engine::GameObject* Drop(int index, bool book);
  void Draw(int rows, int& result);
};

}  // namespace game
