#pragma once
// Small text helpers shared by the command line, the script, the input
// record and the state dump: strict number parsing and the dump's number
// and string formatting.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Whole-token parses: no leading or trailing garbage, finite values only.
bool ParseDouble(std::string_view s, double& out);
bool ParseFloat(std::string_view s, float& out);
bool ParseInt64(std::string_view s, int64_t& out);

// The largest number of seconds of game time a run or a script step may ask
// for (--seconds, wait, drag, wait-scene, wait-object).
inline constexpr double kMaxSeconds = 1e9;

// User text quoted in an error line: "text", or its first kQuoteLimit bytes
// (cut on a character boundary) and "..." when longer, so that a 10 MiB name
// gives a short line.
inline constexpr size_t kQuoteLimit = 80;
std::string Shortened(std::string_view s);
std::string Quoted(std::string_view s);

// Splits on spaces and tabs.
std::vector<std::string_view> SplitWords(std::string_view line);
std::string_view Trim(std::string_view s);

// Reads a text file's lines for the line formats (script, input record):
// strips a byte-order mark, '#' comments and surrounding blanks, and skips
// lines left empty.
class LineReader {
 public:
  explicit LineReader(std::string_view text);
  // The next non-empty line and its 1-based number; false at the end.
  bool Next(std::string_view& line, int& lineNo);

 private:
  std::string_view rest_;
  int lineNo_ = 0;
};

// Shortest text that reads back as the same value ("0.1", "1", "-2.5e-07");
// -0 is written as 0 and a non-finite value as null (JSON has neither).
std::string FormatFloat(float v);
std::string FormatDouble(double v);

// A JSON string literal; invalid UTF-8 bytes become U+FFFD.
void AppendJsonString(std::string& out, std::string_view s);

// Whole file into `out`; false with the system's reason in `error`.
bool ReadFile(const std::string& path, std::string& out, std::string& error);

}  // namespace app
