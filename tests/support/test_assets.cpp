/*
 * Builds an assets folder inside a temporary one, so that tests can change files while the shipped
 * ones stay as they are. It starts with an empty resources folder, a full copy, or a copy of the
 * resources only.
 */
#include "tests/support/test_assets.h"

#include <filesystem>

#include "tests/support/files.h"

namespace testsupport {

namespace fs = std::filesystem;

std::string ShippedAssets() { return RUNNER_ASSETS_DIR; }

TestAssets::TestAssets(From from) : assets_(dir_.path() + "/assets") {
  fs::create_directories(fs::path(assets_) / "resources");
  if (from == ShippedEverything) {
    fs::copy(ShippedAssets(), assets_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return;
  }
  if (from != ShippedResources) return;
  const fs::path source = fs::path(ShippedAssets()) / "resources";
  const fs::path target = fs::path(assets_) / "resources";
  for (const auto& e : fs::recursive_directory_iterator(source)) {
    if (!e.is_regular_file()) continue;
    // Templates are left out of this copy, though the full copy above includes them.
    if (e.path().filename().string().find(".template.json") != std::string::npos) continue;
    const fs::path to = target / fs::relative(e.path(), source);
    // The loop skips directory entries, so each file's folder is created here before copying.
    fs::create_directories(to.parent_path());
    fs::copy_file(e.path(), to);
  }
}

void TestAssets::Write(const std::string& relative, const std::string& text) const { WriteFile(Res(relative), text); }

std::string TestAssets::Read(const std::string& relative) const { return ReadFile(Res(relative)); }

void TestAssets::Remove(const std::string& relative) const { fs::remove(Res(relative)); }

}  // namespace testsupport
