#pragma once
// The kinds of road segment: the builders measure an arena by its floor and
// the flying dropper by its flight, every other kind by its children.

namespace game {

enum class PrefabLibType : int { Normal = 0, Special = 1, ArenaForm = 2, MoveRoad = 3, FlyPLane = 4 };

}  // namespace game
