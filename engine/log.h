#pragma once
// The engine log: one line per entry with level and frame, to stderr and to
// the data folder's game.log once the app has opened it. Texts are UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warn, Error };

namespace log {
void Write(LogLevel level, std::string_view text);
inline void Trace(std::string_view t) { Write(LogLevel::Trace, t); }
inline void Debug(std::string_view t) { Write(LogLevel::Debug, t); }
inline void Info(std::string_view t) { Write(LogLevel::Info, t); }
inline void Warn(std::string_view t) { Write(LogLevel::Warn, t); }
inline void Error(std::string_view t) { Write(LogLevel::Error, t); }

void SetLevel(LogLevel level);
LogLevel GetLevel();
// Whether an entry of this level would be written or captured: callers that
// build a text for a detailed entry can skip it (and its allocations).
bool Wants(LogLevel level);
bool ParseLevel(std::string_view name, LogLevel& out);
// Opens (appends to) a log file beside stderr; empty closes it.
bool SetFile(const std::string& path);
// stderr output on or off (tests turn it off to keep their output short).
void SetStderr(bool on);

// Tests: every line written since the last call (level and text), newest last.
struct Captured { LogLevel level; std::string text; };
void StartCapture();
const std::vector<Captured>& CapturedLines();
bool CapturedContains(std::string_view needle);
void StopCapture();
}  // namespace log

}  // namespace engine
