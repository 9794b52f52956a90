#include "tables_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace tables_test {

namespace fs = std::filesystem;

std::string ShippedAssets() { return RUNNER_ASSETS_DIR; }

AssetsCopy::AssetsCopy() : assets_(dir_.path() + "/assets") {
  fs::path from = fs::path(ShippedAssets()) / "resources";
  fs::path to = fs::path(assets_) / "resources";
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    if (name.find(".template.json") != std::string::npos) continue;
    fs::path target = to / fs::relative(e.path(), from);
    fs::create_directories(target.parent_path());
    fs::copy_file(e.path(), target);
  }
}

void AssetsCopy::Write(const std::string& relative, const std::string& text) const {
  fs::create_directories(fs::path(Res(relative)).parent_path());
  std::ofstream(Res(relative), std::ios::binary) << text;
}

std::string AssetsCopy::Read(const std::string& relative) const {
  std::ifstream in(Res(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void AssetsCopy::Remove(const std::string& relative) const { fs::remove(Res(relative)); }

namespace {
engine::WorldOptions Options(const std::string& assetsDir) {
  engine::WorldOptions o;
  o.assetsDir = assetsDir;
  o.logToStderr = false;
  return o;
}
}  // namespace

TableWorld::TableWorld(const std::string& assetsDir, const std::string& language) : world(Options(assetsDir)) {
  engine::PlatformOptions po;
  po.dataDir = data.path();
  po.settings.language = language;
  po.settings.languageGiven = true;
  po.now = "2026-12-20 10:00:00";  // the device clock then follows game time
  std::string error;
  EXPECT_TRUE(engine::StartPlatform(po, error)) << error;
}

}  // namespace tables_test
