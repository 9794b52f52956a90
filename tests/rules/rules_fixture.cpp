#include "rules_fixture.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/gameobject.h"
#include "engine/platform.h"
#include "engine/sdk.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/sdk/ZilManager.h"

namespace rules_test {

namespace {
engine::WorldOptions Quiet() {
  engine::WorldOptions o;
  o.logToStderr = false;
  return o;
}
}  // namespace

Launch::Launch(const std::string& dir, const std::string& now) : world(Quiet()) {
  engine::PlatformOptions po;
  po.dataDir = dir;
  po.now = now;
  std::string error;
  EXPECT_TRUE(engine::StartPlatform(po, error)) << error;
  engine::log::StartCapture();
  engine::CreateGameObject("QuarlyADManager")->AddComponent<game::QuarlyADManager>();
  game::ZilManager::Instance().Init();
  world.Step();
}

Launch::~Launch() { engine::log::StopCapture(); }

std::vector<Launch::Event> Launch::Events() const {
  std::vector<Event> out;
  for (const auto& c : engine::SdkStandIn::Current().calls())
    if (c.call == "SendEvent" && c.args.size() == 2) out.push_back({c.args[0], c.args[1]});
  return out;
}

game::CharacterList Character(int id, int secondId, int unlockedType, int parm, const std::string& nameCn) {
  game::CharacterList row;
  row.id = id;
  row.secondId = secondId;
  row.unlockedType = unlockedType;
  row.parm = parm;
  row.nameCn = nameCn;
  return row;
}

std::unique_ptr<engine::PrefsStore> Saved(const std::string& dir) {
  auto s = std::make_unique<engine::PrefsStore>();
  EXPECT_TRUE(s->Open(dir + "/prefs.db"));
  return s;
}

}  // namespace rules_test
