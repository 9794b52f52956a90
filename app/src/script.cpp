/*
 * Turns script text into a list of typed steps, stopping at the first bad line. ParseScript takes
 * cleaned lines from LineReader, cuts off the keyword and hands the remainder to ParseStep, which
 * picks the step kind and lets LineParser's helpers check and convert the arguments. A helper that
 * fails leaves its reason in `why`, and ParseScript puts the file and line number in front of it.
 */
#include "app/src/script.h"

#include <string_view>

#include "app/src/text_util.h"

namespace app {

namespace {

// The views point into the script's text, so a LineParser must not outlive it; whatever a step
// keeps is copied or converted.
struct LineParser {
  std::string_view rest;                 // everything after the step's keyword
  std::vector<std::string_view> args;    // `rest` split into words
  std::string why;

  bool Count(size_t n, const char* usage) {
    if (args.size() == n) return true;
    why = "expected \"" + std::string(usage) + "\"";
    return false;
  }
  // From 0 to below kMaxSeconds, as --seconds.
  bool Seconds(std::string_view word, double& out) {
    if (ParseDouble(word, out) && out >= 0 && out < kMaxSeconds) return true;
    why = Quoted(word) + " is not a number of seconds from 0 to below " + FormatDouble(kMaxSeconds);
    return false;
  }
  bool Coordinate(std::string_view word, float& out) {
    if (ParseFloat(word, out)) return true;
    why = Quoted(word) + " is not a screen coordinate";
    return false;
  }
  bool Point(size_t at, engine::Vector2& out) { return Coordinate(args[at], out.x) && Coordinate(args[at + 1], out.y); }
  bool WholeNumber(std::string_view word, int64_t& out, const char* what) {
    // A negative number and one too large for int64_t are both refused with the same message.
    if (ParseInt64(word, out) && out >= 0) return true;
    why = Quoted(word) + " is not " + what;
    return false;
  }
  // NAME S: the name may hold spaces; the seconds are the last word.
  bool NameThenSeconds(ScriptStep& step, const char* usage) {
    // With fewer than two words this Count call is bound to fail; it is made for its usage
    // message.
    if (args.size() < 2) return Count(2, usage);
    std::string_view last = args.back();
    // `rest` is already trimmed, so its last word is also its tail and can be cut off by length:
    // "Start Button 5" leaves "Start Button " for the name, and Trim drops the final space.
    step.name = std::string(Trim(rest.substr(0, rest.size() - last.size())));
    return Seconds(last, step.seconds);
  }
  bool RestAsName(ScriptStep& step, const char* usage) {
    if (args.empty()) return Count(1, usage);
    step.name = std::string(rest);
    return true;
  }
};

// Sets the kind before checking the arguments, so `step` is usable only when this returns true.
// The && chains stop at the first failing check, which keeps its message from being overwritten.
bool ParseStep(std::string_view keyword, LineParser& p, ScriptStep& step) {
  if (keyword == "wait") {
    step.kind = StepKind::Wait;
    return p.Count(1, "wait S") && p.Seconds(p.args[0], step.seconds);
  }
  if (keyword == "frames") {
    step.kind = StepKind::Frames;
    return p.Count(1, "frames N") && p.WholeNumber(p.args[0], step.count, "a number of frames");
  }
  if (keyword == "tap") {
    step.kind = StepKind::Tap;
    return p.RestAsName(step, "tap NAME");
  }
  if (keyword == "down" || keyword == "move") {
    step.kind = keyword == "down" ? StepKind::Down : StepKind::Move;
    return p.Count(2, keyword == "down" ? "down X Y" : "move X Y") && p.Point(0, step.from);
  }
  if (keyword == "up") {
    step.kind = StepKind::Up;
    return p.Count(0, "up");
  }
  if (keyword == "drag") {
    step.kind = StepKind::Drag;
    return p.Count(5, "drag X1 Y1 X2 Y2 S") && p.Point(0, step.from) && p.Point(2, step.to) &&
           p.Seconds(p.args[4], step.seconds);
  }
  if (keyword == "pause") {
    step.kind = StepKind::Pause;
    return p.Count(0, "pause");
  }
  if (keyword == "resume") {
    step.kind = StepKind::Resume;
    return p.Count(0, "resume");
  }
  if (keyword == "wait-scene") {
    step.kind = StepKind::WaitScene;
    return p.Count(2, "wait-scene INDEX S") && p.WholeNumber(p.args[0], step.count, "a scene build index") &&
           p.Seconds(p.args[1], step.seconds);
  }
  if (keyword == "wait-object") {
    step.kind = StepKind::WaitObject;
    return p.NameThenSeconds(step, "wait-object NAME S");
  }
  if (keyword == "dump") {
    step.kind = StepKind::Dump;
    return p.RestAsName(step, "dump FILE");
  }
  if (keyword == "quit") {
    step.kind = StepKind::Quit;
    return p.Count(0, "quit");
  }
  p.why = "unknown step " + Quoted(keyword);
  return false;
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
  out.file = file;
  // On failure `out` keeps the steps parsed before the bad line.
  out.steps.clear();
  LineReader lines(text);
  std::string_view line;
  int lineNo = 0;
  while (lines.Next(line, lineNo)) {
    // Comments have been stripped by now, so a NUL byte inside one does not reach this check.
    if (line.find('\0') != std::string_view::npos) {
      error = file + ":" + std::to_string(lineNo) + ": the line holds a NUL byte";
      return false;
    }

    const size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    LineParser p;
    // A keyword standing alone needs its own case, because substr with npos as the start would
    // throw.
    p.rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    p.args = SplitWords(p.rest);
    ScriptStep step;
    step.line = lineNo;
    step.text = std::string(line);
    if (!ParseStep(keyword, p, step)) {
      error = file + ":" + std::to_string(lineNo) + ": " + p.why;
      return false;
    }
    out.steps.push_back(std::move(step));
  }
  return true;
}

}  // namespace app
