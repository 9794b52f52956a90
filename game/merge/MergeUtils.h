#pragma once
// The merge board's small helpers. So far the big-number text that every
// coin label uses; the board's own work completes the class.
#include <string>

#include <gmpxx.h>

namespace game {

// A power of ten and its suffix.
struct MergeUnit {
  int pow = 0;
  std::string unit;
};

class MergeUtils {
 public:
  // By the number of decimal digits: 1-3 none, 4-6 "K", 7-9 "M", ... 28 and more "S".
  static MergeUnit GetUnit(const mpz_class& n);
  // 999 -> "999", 1234 -> "1.234K", 1234999 -> "1.234M": three digits of
  // fraction, cut and not rounded. Meant for amounts of zero or more.
  static std::string ConvertBigIntToString(const mpz_class& n);
};

}  // namespace game
