/*
 * Checks a text against a Rule and converts it only if it passes. Check, ToBigInteger and ToInt
 * all go through Core, which returns the number without its white space and fills in a reason on
 * failure; an empty reason means success. ToInt adds its own range test.
 */
#include "game/core/store/DecimalText.h"

#include <limits>

namespace game {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number between the white space (when the rule allows it), or why the
// text is no number.
std::string_view Core(std::string_view text, const DecimalText::Rule& rule, std::string& why) {
  std::string_view core = rule.spaces ? DecimalText::Trim(text) : text;
  // Makes reported positions count from the start of the caller's text: in "  1x2" the 'x' is at
  // position 3, not 1.
  const size_t b = static_cast<size_t>(core.data() - text.data());
  size_t digits = core.size();
  size_t start = 0;
  if (!core.empty() && ((core[0] == '-' && rule.minus) || (core[0] == '+' && rule.plus))) {
    start = 1;
    --digits;
  }
  // The length test comes before the scan, so an overlong text is refused without reading its
  // characters. White space alone, or a lone sign, ends at "no digits".
  if (text.empty()) {
    why = "it is empty";
  } else if (digits == 0) {
    why = "it holds no digits";
  } else if (digits > rule.maxDigits) {
    why = "it has " + std::to_string(digits) + " digits, more than " + std::to_string(rule.maxDigits);
  } else {
    for (size_t i = start; i < core.size(); ++i) {
      if (!IsDigit(core[i])) {
        why = "it holds '" + std::string(1, core[i]) + "' at position " + std::to_string(b + i);
        break;
      }
    }
  }
  return core;
}

}  // namespace

std::string DecimalText::Check(std::string_view text, const Rule& rule) {
  std::string why;
  Core(text, rule, why);
  return why;
}

bool DecimalText::ToBigInteger(std::string_view text, mpz_class& out, const Rule& rule, std::string* why) {
  std::string reason;
  std::string_view core = Core(text, rule, reason);
  if (!reason.empty()) {
    if (why) *why = reason;
    return false;
  }
  // GMP accepts a leading '-' but not a '+'.
  if (core[0] == '+') core.remove_prefix(1);
  out.set_str(std::string(core), 10);  // checked above: cannot fail
  return true;
}

bool DecimalText::ToInt(std::string_view text, int32_t& out, const Rule& rule, std::string* why) {
  std::string reason;
  std::string_view core = Core(text, rule, reason);
  if (reason.empty()) {
    bool negative = core[0] == '-';
    size_t i = (core[0] == '-' || core[0] == '+') ? 1 : 0;
    // Digits are checked, so at most maxDigits of them; stop at the first that overflows.
    int64_t value = 0;
    // The negative side reaches one further: "-2147483648" fits, "2147483648" does not. Widening
    // before negating avoids overflow.
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    for (; i < core.size(); ++i) {
      value = value * 10 + (core[i] - '0');
      // Stopping here keeps `value` far inside 64 bits, however many digits follow.
      if (value > limit) {
        reason = "it is outside the 32-bit range";
        break;
      }
    }
    if (reason.empty()) {
      out = static_cast<int32_t>(negative ? -value : value);
      return true;
    }
  }
  if (why) *why = reason;
  return false;
}

std::string_view DecimalText::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string DecimalText::Excerpt(std::string_view text) {
  constexpr size_t kShown = 24;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  // If a three-byte character fills bytes 23 to 25, the cut moves back from 24 to 23 and drops it
  // whole.
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
  return "\"" + std::string(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace game
