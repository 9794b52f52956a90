/*
 * Builds the worlds and stores that tests run on, and reports a failed start or open as a test
 * failure at that point.
 */
#include "core_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "engine/prefs.h"

namespace core_test {

engine::WorldOptions QuietWorld() {
  engine::WorldOptions o;
  o.logToStderr = false;
  return o;
}

// The world is a member, so it exists before the body starts the platform.
StartedWorld::StartedWorld(const std::string& dir, engine::Settings settings) : world(QuietWorld()) {
  engine::PlatformOptions po;
  po.dataDir = dir;
  po.settings = std::move(settings);
  std::string error;
  EXPECT_TRUE(engine::StartPlatform(po, error)) << error;
}

std::unique_ptr<engine::PrefsStore> OpenSaved(const std::string& dir) {
  auto s = std::make_unique<engine::PrefsStore>();
  EXPECT_TRUE(s->Open(dir + "/prefs.db"));
  return s;
}

}  // namespace core_test
