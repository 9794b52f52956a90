/*
 * Starts the platform on a given or temporary data folder for the length of a test, and reopens
 * the folder's store to check what was saved.
 */
#include "tests/support/started_world.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/platform.h"

namespace testsupport {

engine::WorldOptions QuietWorld(const std::string& assetsDir) {
  engine::WorldOptions o;
  o.logToStderr = false;
  if (!assetsDir.empty()) o.assetsDir = assetsDir;
  return o;
}

namespace {

std::unique_ptr<TempFolder> FolderFor(const std::string& dataDir) {
  return dataDir.empty() ? std::make_unique<TempFolder>("world") : nullptr;
}

}  // namespace

// Members are built in declaration order: temp_ first, because dataDir_ takes its path, and world
// last. Destruction runs backwards, so the world goes while its temporary folder still exists.
StartedWorld::StartedWorld(Options options)
    : temp_(FolderFor(options.dataDir)),
      dataDir_(temp_ ? temp_->path() : options.dataDir),
      world(QuietWorld(options.assetsDir)) {
  engine::PlatformOptions po;
  po.dataDir = dataDir_;
  po.settings = std::move(options.settings);
  po.now = std::move(options.now);
  std::string error;
  // EXPECT, since gtest's ASSERT macros return and cannot be used in a constructor.
  EXPECT_TRUE(engine::StartPlatform(po, error)) << error;
}

StartedWorld::StartedWorld(const std::string& dataDir, engine::Settings settings, std::optional<std::string> now)
    : StartedWorld(Options{.dataDir = dataDir, .settings = std::move(settings), .now = std::move(now)}) {}

std::unique_ptr<engine::PrefsStore> OpenSaved(const std::string& dir) {
  auto s = std::make_unique<engine::PrefsStore>();
  EXPECT_TRUE(s->Open(dir + "/prefs.db"));
  return s;
}

}  // namespace testsupport
