#pragma once
// Random numbers: one seeded generator per world.
//   Range(int a, int b): a <= x < b; equal bounds give a (and so does b < a... see below).
//   Range(float a, float b): a <= x <= b.
#include <cstdint>

#include "engine/math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Lower bound included, upper excluded; Range(a, a) == a; with b < a the
  // draw is b < x <= a, as the game's engine does it.
  static int Range(int minInclusive, int maxExclusive);
  // Both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static uint32_t NextU32();
};

}  // namespace engine
