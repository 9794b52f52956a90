// The generated game scene as the game opens it: the run controller on its
// object, the main camera's brain, the project's layer names and the objects
// the later screens and rigs build on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/camera.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "game/run/GameManager.h"
#include "tests/support/test_game.h"

namespace {

TEST(GameScene, HoldsTheRunControllerTheCameraBrainAndTheLayerNames) {
  testsupport::TestGame g;
  ASSERT_TRUE(g.RunUntilScene(2, 30)) << g.startError();
  game::GameManager* run = game::GameManager::_instance;
  ASSERT_NE(run, nullptr) << "the run controller registers when the game scene wakes";
  EXPECT_EQ(run->gameObject()->name, "GameManager");

  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject()->name, "Main Camera");
  auto* brain = camera->gameObject()->GetComponent<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_TRUE(brain->isActiveAndEnabled());
  EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlendStyle::EaseInOut);
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);

  std::set<int> numbers;
  for (const char* name :
       {"cubes", "MoneyLib", "BoomResidual", "EndCube", "PLaneBoss", "Boss", "FuDai", "Boom", "hammer", "Water"}) {
    const int layer = engine::LayerMask::NameToLayer(name);
    EXPECT_GE(layer, 0) << name;
    numbers.insert(layer);
  }
  EXPECT_EQ(numbers.size(), 10u) << "one layer per name";

  for (const char* path : {"BulletManager", "AudioCtrl", "Test", "LibsManager", "LibParents", "AllEffPool", "UIRewads",
                           "UtilsCtrl", "Directional Light", "Canvas/UIMenu", "Canvas/UIManager",
                           "Canvas/AllUIspecial/SpownText"})
    EXPECT_TRUE(engine::Find(path)) << path;
}

}  // namespace
