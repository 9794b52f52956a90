/*
 * Converts between text and values for the line formats and the JSON output. The number parsers
 * share ParseWhole and the formatters share FormatShortest, both built on charconv, so the locale
 * plays no part. LineReader walks a text by shrinking a view of it, and Utf8Length decides which
 * bytes AppendJsonString may copy unchanged. SplitWords, Trim and LineReader hand out views into
 * the caller's text, which must stay alive while they are used.
 */
#include "app/src/text_util.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {
template <class T>
bool ParseWhole(std::string_view s, T& out) {
  if (s.empty()) return false;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') ++first;  // from_chars does not take a leading plus
  if (first == last) return false;
  T v{};
  auto [p, ec] = std::from_chars(first, last, v);
  // from_chars stops at the first character it cannot use, so "12px" parses as 12 with p short of
  // last; the second test rejects it. `out` is left untouched on every failure.
  if (ec != std::errc() || p != last) return false;
  // from_chars accepts "inf" and "nan", hence the separate check.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) return false;
  }
  out = v;
  return true;
}

template <class T>
std::string FormatShortest(T v) {
  if (!std::isfinite(v)) return "null";
  if (v == 0) return "0";  // folds -0 into 0
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "null";
  return std::string(buf, p);
}
}  // namespace

bool ParseDouble(std::string_view s, double& out) { return ParseWhole(s, out); }
bool ParseFloat(std::string_view s, float& out) { return ParseWhole(s, out); }
bool ParseInt64(std::string_view s, int64_t& out) { return ParseWhole(s, out); }

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

LineReader::LineReader(std::string_view text) : rest_(text) {
  if (rest_.substr(0, 3) == "\xEF\xBB\xBF") rest_.remove_prefix(3);
}

// Skipped lines are counted too: in "# a\n\nup" the first line returned is "up", with number 3.
// `line` is overwritten even when the result is false.
bool LineReader::Next(std::string_view& line, int& lineNo) {
  while (!rest_.empty()) {
    ++lineNo_;
    const size_t nl = rest_.find('\n');
    line = rest_.substr(0, nl);
    rest_ = nl == std::string_view::npos ? std::string_view() : rest_.substr(nl + 1);
    // The cut applies to any '#', so a name in these formats cannot contain one. Trimming
    // afterwards also removes the '\r' of a CRLF ending.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (!line.empty()) {
      lineNo = lineNo_;
      return true;
    }
  }
  return false;
}

std::string FormatFloat(float v) { return FormatShortest(v); }
std::string FormatDouble(double v) { return FormatShortest(v); }

namespace {
// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
  else return 0;
  // A sequence cut off by the end of the text is invalid, and the bytes past the end must not be
  // read.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is the smallest code point that needs n bytes, so overlong forms fail: C0 80 decodes to
  // 0, below 0x80. The last test excludes UTF-16 surrogates.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

std::string Shortened(std::string_view s) {
  // The limit counts bytes, so a shortened text is at most 83 bytes long with its dots.
  if (s.size() <= kQuoteLimit) return std::string(s);
  size_t cut = kQuoteLimit;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(s.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view s) { return "\"" + Shortened(s) + "\""; }

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c < 0x20) {
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        }
      }
      ++i;
    } else if (size_t n = Utf8Length(s, i)) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      // Advancing by one byte lets decoding pick up again at the next valid character; a
      // three-byte character missing its last byte gives two replacements.
      out += "\\ufffd";
      ++i;
    }
  }
  out += '"';
}

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  // Checked first because on some systems a folder can be opened as a stream and fails only on
  // reading. A missing path gives false here and is reported by the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "is a folder, not a file";
    return false;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = errno ? std::strerror(errno) : "cannot open";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // Tests `in`, not `ss`: inserting an empty file sets failbit on `ss`, yet an empty file is a
  // valid result.
  if (in.bad()) {
    error = "read error";
    return false;
  }
  out = ss.str();
  return true;
}

}  // namespace app
