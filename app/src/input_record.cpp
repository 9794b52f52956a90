/*
 * Writes pointer events as lines of text and reads such lines back. The recorder does nothing
 * until Open has succeeded, and then flushes after each event. The parser checks the version in
 * the first line, then takes the lines in order and stops at the first bad one. Both directions
 * share the header text and the words for the event kinds, so a change to the format has to be
 * made on both sides.
 */
#include "app/src/input_record.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/src/text_util.h"

namespace app {

namespace {
// The first line of a record names its version; this build reads version 1.
constexpr std::string_view kHeader = "# runner input record";
// Compared as text, not as a number: "1" matches, "01" does not.
constexpr std::string_view kVersion = "1";

// False (with the reason) when the record's header names a version other than
// ours. A record without the header (written by hand) reads as version 1.
bool KnownVersion(std::string_view text, std::string& why) {
  // A UTF-8 byte order mark, which some editors put first, would hide the header and let a record
  // of another version pass as handwritten.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string_view first = text.substr(0, text.find('\n'));
  // The rest of the line is the version: "# runner input record 2" gives "2" and is refused. The
  // header with nothing after it gives an empty version, which is refused too.
  if (first.substr(0, kHeader.size()) != kHeader) return true;
  const std::string_view version = Trim(first.substr(kHeader.size()));
  if (version == kVersion) return true;
  why = "unknown input record version " + Quoted(version) + " (this build reads version " + std::string(kVersion) +
        ")";
  return false;
}

// The "?" answers a value outside the enum; KindFromName does not accept it, so such a line would
// not read back.
const char* KindName(engine::PointerEventKind k) {
  switch (k) {
    case engine::PointerEventKind::Down: return "down";
    case engine::PointerEventKind::Move: return "move";
    case engine::PointerEventKind::Up: return "up";
  }
  return "?";
}
bool KindFromName(std::string_view s, engine::PointerEventKind& out) {
  if (s == "down") out = engine::PointerEventKind::Down;
  else if (s == "move") out = engine::PointerEventKind::Move;
  else if (s == "up") out = engine::PointerEventKind::Up;
  else return false;
  return true;
}
}  // namespace

bool InputRecorder::Open(const std::string& path, std::string& error) {
  // Cleared so that a reason left by an earlier call is not blamed for this failure.
  errno = 0;
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) {
    error = errno ? std::strerror(errno) : "cannot create";
    return false;
  }
  const std::string header = std::string(kHeader) + " " + std::string(kVersion) + "\n# frame kind finger x y\n";
  std::fputs(header.c_str(), file_.get());
  std::fflush(file_.get());
  return true;
}

void InputRecorder::Write(int64_t frame, const engine::PointerEvent& e) {
  if (!file_) return;
  // For example "12 down 0 540.5 960.25": frame 12, finger 0, then x and y.
  const std::string line = std::to_string(frame) + " " + KindName(e.kind) + " " + std::to_string(e.fingerId) + " " +
                           FormatFloat(e.position.x) + " " + FormatFloat(e.position.y) + "\n";
  std::fputs(line.c_str(), file_.get());
  std::fflush(file_.get());  // a run that is killed keeps what it recorded
}

bool ParseInputRecord(const std::string& text, const std::string& file, std::vector<RecordedEvent>& out,
                      std::string& error) {
  // On failure the list keeps the events read before the bad line, so callers must use it only
  // when the result is true.
  out.clear();
  if (std::string why; !KnownVersion(text, why)) {
    error = file + ":1: " + why;
    return false;
  }
  LineReader lines(text);
  std::string_view line;
  int lineNo = 0;
  // Frames may repeat but not go back: 5, 5, 8 is accepted, while 5, 4 fails. Several events can
  // therefore be fed before the same frame.
  int64_t lastFrame = 0;
  while (lines.Next(line, lineNo)) {
    const auto words = SplitWords(line);
    auto fail = [&](const std::string& why) {
      error = file + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    };
    // Nothing is skipped here: each line the reader hands over must have exactly five words.
    if (words.size() != 5) return fail("expected \"FRAME down|move|up FINGER X Y\"");
    RecordedEvent r;
    int64_t finger = 0;
    if (!ParseInt64(words[0], r.frame) || r.frame < 0) return fail(Quoted(words[0]) + " is not a frame");
    if (r.frame < lastFrame) return fail("frame " + std::to_string(r.frame) + " comes after frame " +
                                         std::to_string(lastFrame));
    if (!KindFromName(words[1], r.event.kind)) return fail("unknown event " + Quoted(words[1]));
    // The range is checked on the 64-bit value before it is narrowed. Narrowed first, 4294967296
    // would typically become finger 0 and pass.
    if (!ParseInt64(words[2], finger) || finger < 0 || finger > 9)
      return fail(Quoted(words[2]) + " is not a finger (0 to 9)");
    r.event.fingerId = static_cast<int>(finger);
    // Reading a float may succeed for "nan" or "inf", which are no place on a screen, so
    // finiteness is checked separately.
    if (!ParseFloat(words[3], r.event.position.x) || !ParseFloat(words[4], r.event.position.y) ||
        !std::isfinite(r.event.position.x) || !std::isfinite(r.event.position.y))
      return fail("the position is not two finite numbers");
    lastFrame = r.frame;
    out.push_back(r);
  }
  return true;
}

}  // namespace app
