// The platform: data folder, language, device clock, vibration and the log file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/time.h"
#include "services_util.h"

namespace {

using engine::DeviceClock;
using engine::Platform;
using testsupport::StartedWorld;
using testsupport::TempFolder;

TEST(Platform, StartCreatesTheFolderAndRefusesBadInput) {
  TempFolder dir;
  engine::World world(testsupport::QuietWorld());
  engine::PlatformOptions po;
  std::string error;

  // None of the three levels exists yet, so the parents must be created too.
  po.dataDir = dir.file("a/b/c");
  ASSERT_TRUE(engine::StartPlatform(po, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/c")));
  EXPECT_EQ(Platform::dataDir(), dir.file("a/b/c"));
  EXPECT_TRUE(Platform::started());

  // A regular file stands where a parent folder would be needed, so creating the folder must fail
  // and the error must name the path.
  testsupport::WriteFile(dir.file("plain"), "x");
  po.dataDir = dir.file("plain/sub");
  EXPECT_FALSE(engine::StartPlatform(po, error));
  EXPECT_NE(error.find("plain/sub"), std::string::npos) << error;

  // The folder is valid again, which leaves the clock text as the cause of each failure below.
  po.dataDir = dir.path();
  // In order: month 13, a day February lacks, no time part, a T as separator, a trailing space,
  // and hour 24.
  for (const char* bad : {"2026-13-01 00:00:00", "2026-02-30 10:00:00", "2026-12-25", "2026-12-25T10:00:00",
                          "2026-12-25 10:00:00 ", "2026-12-25 24:00:00"}) {
    po.now = bad;
    EXPECT_FALSE(engine::StartPlatform(po, error)) << bad;
    EXPECT_NE(error.find("--now"), std::string::npos);
  }
}

TEST(Platform, TheDeviceClockStartsAtNowAndFollowsUnscaledTime) {
  TempFolder dir;
  StartedWorld w(dir.path(), {}, std::string("2026-12-31 23:59:58"));
  EXPECT_EQ(DeviceClock::NowText(), "2026-12-31 23:59:58");
  engine::Time::SetTimeScale(0);  // paused game time: the clock still runs
  // 23:59:58 plus 2.5 s is half a second into the new year; the text shows whole seconds, so it
  // reads 00:00:00.
  w.world.StepSeconds(2.5f);
  EXPECT_EQ(DeviceClock::NowText(), "2027-01-01 00:00:00");
  std::chrono::system_clock::time_point t;
  ASSERT_TRUE(DeviceClock::Parse("2024-02-29 12:00:00", t));
  EXPECT_EQ(DeviceClock::Format(t), "2024-02-29 12:00:00");
  // Texts from saves and servers: only real dates the clock can hold (its
  // nanoseconds overflow past 2262).
  for (const char* good : {"1900-01-01 00:00:00", "2199-12-31 23:59:59", "2000-02-29 00:00:00"}) {
    // Formatting the parsed value must give the same text back, which catches a date that was
    // accepted but shifted. 2000 is a leap year because it divides by 400.
    ASSERT_TRUE(DeviceClock::Parse(good, t)) << good;
    EXPECT_EQ(DeviceClock::Format(t), good);
  }
  // Years 1899 and 2263 fall just outside what is accepted, while 1900 and 2199 pass above. Fields
  // must have their full width, so "2024-1-01" fails, and nothing may follow the seconds.
  for (const char* bad : {"9999-12-31 23:59:59", "2263-01-01 00:00:00", "1899-12-31 23:59:59", "0000-01-01 00:00:00",
                          "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                          "2024-1-01 00:00:00", "2024-01-01T00:00:00", "2024-01-01 00:00:00 ", ""})
    EXPECT_FALSE(DeviceClock::Parse(bad, t)) << bad;
}

TEST(Platform, WithoutNowTheClockIsTheRealOne) {
  engine::World world(testsupport::QuietWorld());
  std::time_t real = std::time(nullptr);
  std::tm tm{};
  localtime_r(&real, &tm);
  char expect[32];
  std::strftime(expect, sizeof expect, "%Y-%m-%d %H:%M", &tm);
  // The first 16 characters end at the minutes. Seconds are left out because the two clock
  // readings are taken at slightly different moments.
  EXPECT_EQ(DeviceClock::NowText().substr(0, 16), std::string(expect));
}

TEST(Platform, LanguageComesFromTheSettingsOrTheDesktopLocale) {
  TempFolder dir;
  engine::World world(testsupport::QuietWorld());
  EXPECT_EQ(Platform::systemLanguage(), "zh-CN") << "the built-in default";
  engine::PlatformOptions po;
  po.dataDir = dir.path();
  // The underscore becomes a hyphen and the encoding suffix is dropped, giving "en-GB".
  po.systemLocale = "en_GB.UTF-8";
  std::string error;
  ASSERT_TRUE(engine::StartPlatform(po, error));
  EXPECT_EQ(Platform::systemLanguage(), "en-GB") << "no language in the settings: the locale";
  po.settings.language = "ja-JP";
  // The locale is still en_GB in these options, so the second start shows that a language given in
  // the settings wins over it.
  po.settings.languageGiven = true;
  ASSERT_TRUE(engine::StartPlatform(po, error));
  EXPECT_EQ(Platform::systemLanguage(), "ja-JP");
  EXPECT_EQ(Platform::LanguageFromLocale("C"), "en-US");
  EXPECT_EQ(Platform::LanguageFromLocale("zh_CN@euro"), "zh-CN");
}

TEST(Log, GameLogHasOneLinePerEntryWithFrameAndLevel) {
  TempFolder dir;
  {
    // The inner scope destroys the world before the file is read, and lets the later Info call run
    // with no world to log to.
    StartedWorld w(dir.path());
    w.world.Step();
    w.world.Step();
    engine::log::Info("服务器时间为：2026-12-25 10:00:00");
    Platform::Vibrate();
    // The line break is written as a backslash and an n, so an entry never spreads over two lines
    // of the file.
    engine::log::Warn("two\nlines");
    engine::log::Debug("hidden at the default level");
  }
  engine::log::Info("after the world: not in its file");
  std::vector<std::string> lines = testsupport::ReadLines(dir.file("game.log"));
  // Three of the five messages remain: the debug one is below the level and the last one came
  // after the world was gone.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[frame 2] [info] 服务器时间为：2026-12-25 10:00:00");
  EXPECT_EQ(lines[1], "[frame 2] [info] vibrate");
  EXPECT_EQ(lines[2], "[frame 2] [warn] two\\nlines");
}

TEST(Log, CaptureSeesEveryLevelAndTheLevelFilters) {
  engine::World world(testsupport::QuietWorld());
  engine::log::StartCapture();
  // With the level at Error a debug line would be filtered out, yet the capture below still holds
  // it: capturing ignores the level.
  engine::log::SetLevel(engine::LogLevel::Error);
  engine::log::Debug("debug line");
  engine::log::SetLevel(engine::LogLevel::Info);
  ASSERT_EQ(engine::log::CapturedLines().size(), 1u);
  EXPECT_EQ(engine::log::CapturedLines()[0].level, engine::LogLevel::Debug);
  EXPECT_TRUE(engine::log::CapturedContains("debug line"));
  engine::log::StopCapture();
  engine::LogLevel l;
  EXPECT_TRUE(engine::log::ParseLevel("warn", l));
  EXPECT_EQ(l, engine::LogLevel::Warn);
  EXPECT_FALSE(engine::log::ParseLevel("loud", l));
}

}  // namespace
