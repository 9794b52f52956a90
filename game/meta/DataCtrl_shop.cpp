// The data store's answers for the character shop: which tab an unlock kind
// is listed in, and the full price of the random stone buy.
#include "game/core/store/DataCtrl.h"
#include "game/meta/MergeUnlockType.h"

namespace game {

MergeUnlockType DataCtrl::GetMergeUnlockType(int unlockedType) {
  using U = MergeUnlockType;
  // Kinds 2..19; every other kind (1 is a free character) is a stone-tab kind.
  static constexpr U kTabs[] = {
      U::ACHIEVEMENT,  // 2 REVIVETIME
      U::DAILY,        // 3 SIGNDAYS
      U::DEFAULT, U::DEFAULT, U::DEFAULT, U::DEFAULT, U::DEFAULT, U::DEFAULT, U::DEFAULT, U::DEFAULT,  // 4..11
      U::STONE,        // 12 RANDOMSTONES
      U::ACHIEVEMENT, U::ACHIEVEMENT, U::ACHIEVEMENT, U::ACHIEVEMENT, U::ACHIEVEMENT, U::ACHIEVEMENT,  // 13..18
      U::WHEEL,        // 19 GAMBLE
  };
  if (unlockedType < 2 || unlockedType > 19) return U::DEFAULT;
  return kTabs[unlockedType - 2];
}

int DataCtrl::CharacterRandFullCost() {
  for (const CharacterList& row : CharacterLists)
    if (row.unlockedType == static_cast<int>(MergeUnlockType::RANDOMSTONES) && row.parm > 0) return row.parm;
  return 0;
}

}  // namespace game
