#pragma once
// Recorded input: every pointer event the run feeds, with the frame it was
// fed before. One event a line, '#' comments:
//
//   # runner input record 1
//   <frame> <down|move|up> <finger> <x> <y>
//
// <frame> counts the frames run before the event was fed (the event takes
// effect at the start of frame <frame>, counting from 0); x and y are screen
// pixels, origin bottom-left, written so that they read back exactly.
// A record whose first line names another version is refused; one without
// that line (written by hand) reads as version 1.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"

namespace app {

struct RecordedEvent {
  int64_t frame = 0;
  engine::PointerEvent event{engine::PointerEventKind::Down, 0, {0, 0}};
};

class InputRecorder {
 public:
  // Creates (truncates) the file; false with the reason in `error`.
  bool Open(const std::string& path, std::string& error);
  void Write(int64_t frame, const engine::PointerEvent& e);
  bool ok() const { return file_ != nullptr; }

 private:
  struct Closer { void operator()(std::FILE* f) const { std::fclose(f); } };
  std::unique_ptr<std::FILE, Closer> file_;
};

// Parses a record file's text. False with "FILE:LINE: why" for a malformed
// line or frames that go backwards.
bool ParseInputRecord(const std::string& text, const std::string& file, std::vector<RecordedEvent>& out,
                      std::string& error);

}  // namespace app
