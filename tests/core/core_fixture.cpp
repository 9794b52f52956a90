/*
 * Gives tests a world that keeps its log off stderr, a temporary directory removed together with
 * its owner, and a way to read saved prefs back. StartedWorld makes the world first and then
 * starts the platform on the directory it is given. OpenSaved opens prefs.db in such a directory
 * as a separate store.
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

TempDir::TempDir() {
  std::string base = std::filesystem::temp_directory_path().string() + "/core-data-XXXXXX";
  std::vector<char> buf(base.begin(), base.end());
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with its own
  // terminator.
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = buf.data();
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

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
