// The platform of the running world: data folder, settings, language, device clock.
#include "engine/platform.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/system.h"
#include "engine/time.h"
#include "engine/world.h"
#include "services_internal.h"

namespace engine {

namespace {

using Clock = std::chrono::system_clock;

// Which world's platform opened the log file (so a later world's is not closed by an earlier one).
const void* g_logOwner = nullptr;

class PlatformSystem final : public System {
 public:
  bool started = false;
  std::string dataDir;
  Settings settings;
  std::string language = Settings{}.language;
  std::optional<Clock::time_point> nowAtFrame0;

  ~PlatformSystem() override {
    if (g_logOwner == this) {
      log::SetFile("");
      g_logOwner = nullptr;
    }
  }
};

// Defaults seen outside any world.
const PlatformSystem& Outside() {
  static const PlatformSystem* s = new PlatformSystem();
  return *s;
}

const PlatformSystem& Current() {
  if (!World::Current()) return Outside();
  return GetSystem<PlatformSystem>();
}

// The UTC offset of the machine's zone at `t`, in seconds.
long LocalOffset(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

}  // namespace

bool StartPlatform(const PlatformOptions& options, std::string& error) {
  if (!World::Current()) {
    error = "platform: no running world";
    return false;
  }
  std::optional<Clock::time_point> now;
  if (options.now) {
    Clock::time_point t;
    if (!DeviceClock::Parse(*options.now, t)) {
      error = "--now: \"" + *options.now + "\" is not a date \"yyyy-MM-dd HH:mm:ss\"";
      return false;
    }
    now = t;
  }
  std::string dir = options.dataDir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty()) {
    error = "data folder: no path given";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    error = "data folder " + dir + ": cannot be created (" + (ec ? ec.message() : "not a folder") + ")";
    return false;
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = "data folder " + dir + ": not writable";
    return false;
  }

  PlatformSystem& p = GetSystem<PlatformSystem>();
  p.started = true;
  p.dataDir = dir;
  p.settings = options.settings;
  p.nowAtFrame0 = now;
  if (!options.settings.languageGiven && options.systemLocale && !options.systemLocale->empty())
    p.language = Platform::LanguageFromLocale(*options.systemLocale);
  else
    p.language = options.settings.language;

  if (log::SetFile(dir + "/game.log")) g_logOwner = &p;
  PrefsStore& store = Prefs::Store();
  if (!store.Open(dir + "/prefs.db") && store.locked()) {
    // Starting on an empty store would show the player a fresh game, and its
    // saves would fight the other copy's.
    error = "another copy of the game holds the save " + dir + "/prefs.db (it stayed locked); close it and start again";
    return false;
  }
  return true;  // a damaged file has been moved aside and logged
}

bool Platform::started() { return Current().started; }
const Settings& Platform::settings() { return Current().settings; }
const std::string& Platform::dataDir() { return Current().dataDir; }
const std::string& Platform::systemLanguage() { return Current().language; }
void Platform::Vibrate() { log::Info("vibrate"); }

std::string Platform::LanguageFromLocale(const std::string& locale) {
  std::string l = locale.substr(0, locale.find_first_of(".@"));
  if (l.empty() || l == "C" || l == "POSIX") return "en-US";
  for (char& c : l)
    if (c == '_') c = '-';
  return l;
}

Clock::time_point DeviceClock::Now() {
  if (World::Current()) {
    const PlatformSystem& p = Current();
    if (p.nowAtFrame0) {
      auto elapsed = std::chrono::duration<double>(Time::unscaledTimeAsDouble());
      return *p.nowAtFrame0 + std::chrono::duration_cast<Clock::duration>(elapsed);
    }
  }
  Clock::time_point real = Clock::now();
  return real + std::chrono::seconds(LocalOffset(Clock::to_time_t(real)));
}

std::string DeviceClock::NowText() { return Format(Now()); }

std::string DeviceClock::Format(Clock::time_point t) {
  std::time_t s = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm tm{};
  gmtime_r(&s, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

bool DeviceClock::Parse(const std::string& text, Clock::time_point& out) {
  if (text.size() != 19) return false;
  static const char kShape[] = "dddd-dd-dd dd:dd:dd";
  for (size_t i = 0; i < 19; ++i) {
    const char c = text[i];
    if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return false;
  }
  std::tm tm{};
  std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
              &tm.tm_min, &tm.tm_sec);
  const std::tm given = tm;
  // The clock counts nanoseconds in 64 bits (years 1678 to 2261): a date far
  // outside would overflow, and no device or server of ours shows one.
  if (given.tm_year < DeviceClock::kFirstYear || given.tm_year > DeviceClock::kLastYear) return false;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  std::time_t s = timegm(&tm);
  // timegm normalises out-of-range fields: a real date reads back unchanged.
  std::tm back{};
  gmtime_r(&s, &back);
  if (back.tm_year + 1900 != given.tm_year || back.tm_mon + 1 != given.tm_mon || back.tm_mday != given.tm_mday ||
      back.tm_hour != given.tm_hour || back.tm_min != given.tm_min || back.tm_sec != given.tm_sec)
    return false;
  out = Clock::from_time_t(s);
  return true;
}

}  // namespace engine

namespace engine::detail {

void AppendDataLine(const std::string& fileName, const std::string& line) {
  const PlatformSystem& p = Current();
  if (!p.started) return;
  const std::string path = p.dataDir + "/" + fileName;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    log::Error("cannot append to " + path);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
  std::fclose(f);
}

}  // namespace engine::detail
