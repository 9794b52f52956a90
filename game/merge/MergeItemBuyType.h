#pragma once
// How a weapon of the merge shop is paid.

namespace game {

enum class MergeItemBuyType : int { COINS = 0, STONES = 1, ADS = 2 };

}  // namespace game
