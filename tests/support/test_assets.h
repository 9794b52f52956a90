#pragma once
// An assets folder of a test's own, under a temporary folder: empty (the test
// writes the few resources it needs), a copy of the shipped resources
// (templates left out) that the test may break, or a copy of the whole
// shipped assets folder (scenes, templates and audio too) for a test that
// runs the real scenes on content of its own. A world reads it through
// WorldOptions::assetsDir (StartedWorld's or TestGame's `assetsDir`).
//
//   testsupport::TestAssets assets;
//   assets.Write("Anim/M1.controller.json", R"({"states": [{"name": "Idle"}], "default": "Idle"})");
//   testsupport::StartedWorld w({.assetsDir = assets.path()});
#include <string>

#include "tests/support/temp_folder.h"

namespace testsupport {

// The project's shipped assets folder.
std::string ShippedAssets();

class TestAssets {
 public:
  enum From { Nothing, ShippedResources, ShippedEverything };
  explicit TestAssets(From from = Nothing);

  const std::string& path() const { return assets_; }
  // A resource file of the folder ("data/AmmoList.csv" -> <path>/resources/data/AmmoList.csv).
  std::string Res(const std::string& relative) const { return assets_ + "/resources/" + relative; }
  void Write(const std::string& relative, const std::string& text) const;
  std::string Read(const std::string& relative) const;
  void Remove(const std::string& relative) const;

 private:
  TempFolder dir_{"assets"};
  std::string assets_;
};

}  // namespace testsupport
