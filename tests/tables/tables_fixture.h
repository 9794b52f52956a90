#pragma once
// Helpers of the table tests, on the shared ones of tests/support: a copy of
// the shipped tables that a test may break (TestAssets), and a world started
// on a fresh data folder that reads its resources from a chosen assets folder.
#include <string>

#include "tests/support/started_world.h"
#include "tests/support/test_assets.h"

namespace tables_test {

using testsupport::ShippedAssets;

// A copy of the shipped resources (templates left out) under a temp folder.
struct AssetsCopy : testsupport::TestAssets {
  AssetsCopy() : TestAssets(ShippedResources) {}
};

// A quiet world on its own data folder, reading `assetsDir`, with the system
// language given and the device clock at 2026-12-20 10:00:00.
struct TableWorld : testsupport::StartedWorld {
  explicit TableWorld(const std::string& assetsDir = ShippedAssets(), const std::string& language = "zh-CN");
};

}  // namespace tables_test
