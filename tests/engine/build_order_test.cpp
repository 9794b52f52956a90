// The build order file: the project's layer names and the layer pairs that
// never collide, read with the scene list; a bad entry fails the scene load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

// An assets folder whose build.json is `members` after the scene list.
struct BuildFolder {
  // The members text is spliced in raw after the scene list, so it must be a JSON fragment without
  // a leading comma: "layer": {} gives {"scenes": ["A", "B"], "layer": {}}. Each ofstream is a
  // temporary that closes at the end of its statement, so the files are complete before a World
  // reads them.
  explicit BuildFolder(const std::string& members) {
    const std::filesystem::path scenes = std::filesystem::path(folder.path()) / "scenes";
    std::filesystem::create_directories(scenes);
    std::ofstream(scenes / "build.json") << R"({"scenes": ["A", "B"])" << (members.empty() ? "" : ", ") << members
                                         << "}";
    std::ofstream(scenes / "A.json") << R"({"name": "A", "objects": [{"name": "a"}]})";
    std::ofstream(scenes / "B.json") << R"({"name": "B", "objects": [{"name": "b"}]})";
  }
  // Its initializer runs before the constructor's body, so folder.path() is ready there. Declare a
  // BuildFolder before the World that reads it, so that it outlives that World.
  testsupport::TempFolder folder{"buildorder"};
};

TEST(BuildOrder, LayerNamesAndIgnoredPairsReachTheWorld) {
  // The names cover both ends of the range (0 and 31) and a built-in name repeated with its own
  // number (Water, 4); the two ignored pairs share the layer cubes.
  BuildFolder f(R"("layers": {"0": "Default", "4": "Water", "8": "cubes", "9": "MoneyLib", "31": "Last"},)"
                R"( "ignoreLayerCollisions": [["cubes", "MoneyLib"], ["cubes", "Water"]])");
  World w({.assetsDir = f.folder.path(), .logToStderr = false});
  EXPECT_EQ(LayerMask::NameToLayer("cubes"), -1) << "nothing is read before the first scene load";
  ASSERT_TRUE(w.LoadSceneNow(0));
  EXPECT_EQ(LayerMask::NameToLayer("cubes"), 8);
  EXPECT_EQ(LayerMask::LayerToName(9), "MoneyLib");
  EXPECT_EQ(LayerMask::NameToLayer("Last"), 31);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5) << "built-in names the file does not repeat stay";
  EXPECT_EQ(LayerMask::GetMask({"cubes", "MoneyLib"}), (1 << 8) | (1 << 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  // A pair is listed once in the file but holds in both orders.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  // Ignoring does not spread: 9 and 4 are each paired with 8, yet they still collide with each
  // other.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 4));
  // The game's own changes hold across loads: the file is read once per world.
  Physics::IgnoreLayerCollision(8, 9, false);
  // Load only queues the scene and Step carries it out. The index check proves that a second load
  // took place, so the changed pair really was put to the test.
  ASSERT_TRUE(SceneManager::Load(1));
  w.Step();
  ASSERT_EQ(SceneManager::ActiveScene().index, 1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_EQ(LayerMask::NameToLayer("cubes"), 8);
  {
    // This world is made while w is still alive, and the static calls then answer for the newer
    // one.
    World fresh({.assetsDir = f.folder.path(), .logToStderr = false});
    EXPECT_EQ(LayerMask::NameToLayer("cubes"), -1) << "a fresh world starts from the built-in names";
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  }
}

TEST(BuildOrder, ABadEntryFailsTheLoadNamingTheFileAndPlaceAndAppliesNothing) {
  // The members go into build.json, and the message is the text expected right after the file's
  // path. A valid "8": "cubes" beside a bad entry would show up below if the good part had been
  // applied.
  struct Case {
    const char* members;
    const char* message;
  };
  const Case cases[] = {
      {R"("layers": {"8": "cubes", "32": "x"})", R"(layers."32": expected a layer number 0..31)"},
      {R"("layers": {"8": "cubes", "08": "x"})", R"(layers."08": expected a layer number)"},
      {R"("layers": {"8": "cubes", "-1": "x"})", R"(layers."-1": expected a layer number)"},
      {R"("layers": {"8": "cubes", "a": "x"})", R"(layers."a": expected a layer number)"},
      {R"("layers": {"8": "cubes", "9": ""})", R"(layers."9": expected a layer name)"},
      {R"("layers": {"8": "cubes", "9": 3})", R"(layers."9": expected a layer name)"},
      {R"("layers": {"8": "cubes", "4": "Pond"})", R"(layers."4": layer 4 is the built-in "Water")"},
      {R"("layers": {"8": "cubes", "9": "cubes"})", R"(layers: "cubes" names layers 8 and 9)"},
      {R"("layers": {"8": "cubes", "9": "Water"})", R"(layers: "Water" names layers 4 and 9)"},
      {R"("layers": ["cubes"])", R"(layers: expected {"number": "name"})"},
      {R"("layers": {"8": "cubes"}, "ignoreLayerCollisions": [["cubes"]])",
       "ignoreLayerCollisions[0]: expected [name, name]"},
      {R"("layers": {"8": "cubes"}, "ignoreLayerCollisions": [["cubes", "cubes"], ["cubes", "Nope"]])",
       R"(ignoreLayerCollisions[1]: no layer called "Nope")"},
      {R"("layers": {"8": "cubes"}, "ignoreLayerCollisions": [["cubes", ""]])",
       R"(ignoreLayerCollisions[0]: no layer called "")"},
      {R"("layers": {"8": "cubes"}, "ignoreLayerCollisions": {"cubes": "cubes"})",
       "ignoreLayerCollisions: expected a list of [name, name] pairs"},
      {R"("layers": {"8": "cubes"}, "layer": {})", "layer: unknown key"},
  };
  for (const Case& c : cases) {
    BuildFolder f(c.members);
    World w({.assetsDir = f.folder.path(), .logToStderr = false});
    log::StartCapture();
    EXPECT_FALSE(w.LoadSceneNow(0)) << c.members;
    const std::string file = (std::filesystem::path(f.folder.path()) / "scenes" / "build.json").string();
    EXPECT_TRUE(log::CapturedContains(file + ": " + c.message)) << c.members;
    log::StopCapture();
    EXPECT_EQ(LayerMask::NameToLayer("cubes"), -1) << c.members;
    // One row lists the good pair [cubes, cubes] before a bad one. Had pairs been applied as they
    // were read, layer 8 would now ignore itself.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8)) << c.members;
    // The scene list is valid in each row, but it shares the file with the bad entry and so must
    // not be taken either.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0) << c.members;
  }
}

}  // namespace
