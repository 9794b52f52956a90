#pragma once
// The merge board's scene singleton: it knows the board's root object (whose
// MergeBase the pop-ups take), keeps the tile standing in each slot and each
// slot's income timer, caps merge levels, and writes the big-number text that
// every coin label of the game uses.
#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/instance.h"
#include "engine/ref.h"

namespace game {

// A power of ten and its suffix.
struct MergeUnit {
  int pow = 0;
  std::string unit;
};

class MergeUtils : public engine::Behaviour {
 public:
  static engine::Instance<MergeUtils> Instance;

  static constexpr int kSlots = 12;

  engine::Ref<engine::GameObject> mergeBaseObj;  // the board's root (MergeBase is on it)
  std::vector<int> timePassLists = std::vector<int>(kSlots, 0);  // income timer of each slot, in ms
  std::vector<engine::Ref<engine::GameObject>> mergeItemLists =
      std::vector<engine::Ref<engine::GameObject>>(kSlots);  // the tile in each slot, or none

  template <class V> void Fields(V& v) { v("mergeBaseObj", mergeBaseObj); }

  void Awake() override { Instance = this; }

  engine::GameObject* GetMergeBaseObj() const { return mergeBaseObj.get(); }
  // L + 1, or L at the top level (MergeLevelTotalCount of the data store).
  static int GetNextLevel(int L);
  void ResetTimePass(int slot);

  // By the number of decimal digits: 1-3 none, 4-6 "K", 7-9 "M", ... 28 and more "S".
  static MergeUnit GetUnit(const mpz_class& n);
  // 999 -> "999", 1234 -> "1.234K", 1234999 -> "1.234M": three digits of
  // fraction, cut and not rounded. Meant for amounts of zero or more.
  static std::string ConvertBigIntToString(const mpz_class& n);
};

}  // namespace game
