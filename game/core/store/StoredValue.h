#pragma once
// Reads of the preference store that tolerate a damaged save. A key holding a
// value of another kind than the one asked for (a text where an integer
// belongs...) answers the default, as a missing key does, and a warning names
// the key and what was ignored. A stored big-integer text is checked before it
// is parsed. Nothing here writes to the store: what was ignored stays stored.
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace game {

class StoredValue {
 public:
  static int32_t Int(std::string_view key, int32_t def);
  static float Float(std::string_view key, float def);
  static std::string Text(std::string_view key, std::string_view def);
  // A decimal text parsed as an arbitrary-precision integer; `def` (a decimal
  // text too) when missing, of another kind, or not a decimal integer.
  static mpz_class BigInteger(std::string_view key, std::string_view def);
};

}  // namespace game
