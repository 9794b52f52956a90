#pragma once
// Decimal text from a save or a table is checked before it is parsed: GMP
// skips white space inside a number and aborts when a huge number exhausts
// memory, and a 32-bit value must not wrap. A text that fails the check gets
// its caller's default; the reason says what was wrong, for the log line.
//
//   mpz_class coins;
//   std::string why;
//   if (!DecimalText::ToBigInteger(text, coins, DecimalText::Stored(), &why)) ...
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace game {

class DecimalText {
 public:
  struct Rule {
    bool minus = true;         // one leading '-'
    bool plus = false;         // one leading '+'
    bool spaces = false;       // white space before and after the number
    size_t maxDigits = kMaxDigits;
  };

  // Far beyond any amount the game reaches, far below what could hurt.
  static constexpr size_t kMaxDigits = 1000;

  // A number written by the game itself: digits with a leading '-' when negative.
  static Rule Stored() { return Rule{}; }
  // A table cell: an optional sign, white space around it allowed.
  static Rule Cell() { return Rule{true, true, true, kMaxDigits}; }

  // Empty when `text` is a decimal integer under `rule`; otherwise why not.
  static std::string Check(std::string_view text, const Rule& rule);

  // False (and `out` untouched, `why` set) when the check fails.
  static bool ToBigInteger(std::string_view text, mpz_class& out, const Rule& rule,
                           std::string* why = nullptr);
  // Also false outside the 32-bit range.
  static bool ToInt(std::string_view text, int32_t& out, const Rule& rule, std::string* why = nullptr);

  // The start of a text for a log line (long texts are cut, with their length).
  static std::string Excerpt(std::string_view text);

  // The one white-space rule of every reader of saves, tables, SDK answers and
  // server replies: space, tab, line feed, vertical tab, form feed and
  // carriage return.
  static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  // `text` without the white space around it.
  static std::string_view Trim(std::string_view text);
};

}  // namespace game
