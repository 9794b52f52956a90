#pragma once
// The state dump (HEADLESS.md "State dump"): the running world as JSON.
//
// Byte for byte repeatable: keys in a fixed order, numbers as the shortest
// text that reads back as the same value (see FormatFloat), one object a line.
#include <string>

namespace app {

// The dump of the current world.
std::string DumpState();
// Writes DumpState() to `path` (relative to the current folder); false with
// the reason in `error`.
bool WriteDump(const std::string& path, std::string& error);

}  // namespace app
