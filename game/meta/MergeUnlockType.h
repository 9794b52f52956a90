#pragma once
// How a character is unlocked (the `unlockedType` column of the character
// table; 1 is free from the start) and, below zero, the character shop's tab
// groups that these kinds are sorted into.

namespace game {

enum class MergeUnlockType : int {
  DEFAULT = -100,
  STONE = -99,
  ACHIEVEMENT = -98,
  WHEEL = -97,
  DAILY = -96,
  REVIVETIME = 2,
  SIGNDAYS = 3,
  RANDOMSTONES = 12,
  LEVELSCORES = 13,
  PASS5LEVELSTIMES = 14,
  ENDLESSDISTANCE = 15,
  SUPERDISTANCE = 16,
  MERGELEVEL = 17,
  VIDEOADSAMOUNT = 18,
  GAMBLE = 19,
};

}  // namespace game
