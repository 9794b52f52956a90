#pragma once
// How a wingman flies: to a fixed slot beside the player, or to the orbit slot and round.

namespace game {

enum class WingmanMoveType : int { FollowMove = 0, RotateMove = 1 };

}  // namespace game
