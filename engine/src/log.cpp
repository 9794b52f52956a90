// The engine log over spdlog: synchronous sinks (a crash keeps every line
// written before it), one line per entry with the frame number and level.
#include <vector>  // before log.h, which uses it before including it

#include "engine/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace log {

namespace {

struct LogState {
  std::mutex mutex;  // guards the sinks' set-up and the capture
  // Created once and kept while stderr is switched off, so Rebuild can list the same sink again
  // when it comes back on.
  std::shared_ptr<spdlog::sinks::stderr_sink_mt> err = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
  std::shared_ptr<spdlog::logger> logger;
  std::atomic<LogLevel> level{LogLevel::Info};
  std::atomic<bool> toStderr{true};
  std::atomic<bool> capturing{false};
  std::vector<Captured> captured;

  LogState() {
    err->set_pattern("%v");
    Rebuild();
  }
  // The logger's sink list: stderr (when on) and the file (when open).
  void Rebuild() {
    // Builds a new logger instead of editing the live one, because a Write on another thread may
    // still be logging through the old one. Apart from the constructor, callers hold the mutex.
    std::vector<spdlog::sink_ptr> sinks;
    if (toStderr) sinks.push_back(err);
    if (file) sinks.push_back(file);
    // Constructed directly, so it never enters spdlog's registry and the same name can be used on
    // each rebuild.
    logger = std::make_shared<spdlog::logger>("engine", sinks.begin(), sinks.end());
    logger->set_pattern("%v");
    // Lets everything through, since Write has already applied the level filter.
    logger->set_level(spdlog::level::trace);
    // The lowest level flushes, so every entry reaches its sinks before the log call returns.
    logger->flush_on(spdlog::level::trace);
  }
};

LogState& State() {
  static LogState* s = new LogState();  // never destroyed: logging stays valid during exit
  return *s;
}

const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Trace: return "trace";
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Trace: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// One entry is one line: line breaks inside the text are written as "\n".
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
}

}  // namespace

// Captures the raw text first, then filters by level, then formats. With no current world an entry
// reads "[frame -] [info] text".
void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Tests capture every entry, whatever the level shown.
  if (s.capturing.load()) {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Asked again under the lock, because StopCapture may have run since the unlocked test;
    // without this an entry could land in a list already cleared.
    if (s.capturing) s.captured.push_back({level, std::string(text)});
  }
  if (level < s.level.load()) return;
  std::string line = "[frame ";
  if (World::Current()) line += std::to_string(Time::frameCount());
  else line += "-";
  line += "] [";
  line += LevelName(level);
  line += "] ";
  AppendEscaped(line, text);
  // Only the pointer is copied under the lock. Slow output then blocks nobody waiting for the
  // mutex, and the copy keeps this logger and its sinks alive if a Rebuild replaces them
  // meanwhile.
  std::shared_ptr<spdlog::logger> logger;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    logger = s.logger;
  }
  logger->log(ToSpd(level), line);
}

void SetLevel(LogLevel level) { State().level = level; }
LogLevel GetLevel() { return State().level; }
// Matches Write's own filter: true during a capture at any level, so a caller that asks first
// doesn't skip an entry the capture should hold.
bool Wants(LogLevel level) { return State().capturing.load() || level >= State().level.load(); }

// The match is exact and case-sensitive: "warning" gives Warn, "Warn" fails. On failure out keeps
// its value.
bool ParseLevel(std::string_view name, LogLevel& out) {
  static const std::pair<std::string_view, LogLevel> kNames[] = {
      {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
      {"warn", LogLevel::Warn},   {"warning", LogLevel::Warn}, {"error", LogLevel::Error}};
  for (const auto& [n, l] : kNames)
    if (n == name) {
      out = l;
      return true;
    }
  return false;
}

// An empty path closes the current file. If opening fails, the previous file stays in use.
bool SetFile(const std::string& path) {
  LogState& s = State();
  std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
  if (!path.empty()) {
    try {
      // Opened before the mutex is taken: the catch block calls Write, which locks that same
      // non-recursive mutex and would deadlock. Existing content is kept and appended to.
      file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, /*truncate=*/false);
      file->set_pattern("%v");
    } catch (const std::exception& e) {
      Write(LogLevel::Error, std::string("log: cannot open ") + path + ": " + e.what());
      return false;
    }
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file = std::move(file);
  s.Rebuild();
  return true;
}

void SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.toStderr == on) return;
  s.toStderr = on;
  s.Rebuild();
}

void StartCapture() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
}

const std::vector<Captured>& CapturedLines() { return State().captured; }

// Searches the text as passed to Write, without the frame prefix and with real line breaks. An
// empty needle matches as soon as one entry is held.
bool CapturedContains(std::string_view needle) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const Captured& c : s.captured)
    if (c.text.find(needle) != std::string::npos) return true;
  return false;
}

void StopCapture() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.capturing = false;
  s.captured.clear();
}

}  // namespace log
}  // namespace engine
