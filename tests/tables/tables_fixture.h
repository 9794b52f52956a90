#pragma once
// Helpers of the table tests: a temporary folder, a copy of the shipped
// tables that a test may break, and a world started on a fresh data folder
// that reads its resources from a chosen assets folder.
#include <memory>
#include <string>

#include "engine/platform.h"
#include "engine/world.h"
#include "tests/support/test_game.h"

namespace tables_test {

using TempDir = testsupport::TempFolder;

// The shipped assets folder.
std::string ShippedAssets();

// A copy of the shipped resources (templates left out) under a temp folder:
// assets() is the folder a world reads, Res(path) a resource file in it.
class AssetsCopy {
 public:
  AssetsCopy();
  const std::string& assets() const { return assets_; }
  std::string Res(const std::string& relative) const { return assets_ + "/resources/" + relative; }
  void Write(const std::string& relative, const std::string& text) const;
  std::string Read(const std::string& relative) const;
  void Remove(const std::string& relative) const;

 private:
  TempDir dir_;
  std::string assets_;
};

// A quiet world on its own data folder, reading `assetsDir`.
struct TableWorld {
  explicit TableWorld(const std::string& assetsDir = ShippedAssets(), const std::string& language = "zh-CN");
  TempDir data;
  engine::World world;
};

}  // namespace tables_test
