#pragma once
// The size class of a road block: a block's death effect fits itself to it.

namespace game {

enum class SmallLibType : int { Large = 0, Normal = 1, Tall = 2 };

}  // namespace game
