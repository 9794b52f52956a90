#pragma once
// The three buffs of the merge shop's cards.

namespace game {

enum class MergeBuffType : int { INCOME = 0, DISCOUNT = 1, SPEED = 2 };

}  // namespace game
