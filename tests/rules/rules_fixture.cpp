/*
 * Starts the log capture, adds the bridge object and starts analytics on an already started world,
 * then steps once; Events later picks the analytics out of the recorded SDK calls.
 */
#include "rules_fixture.h"

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/sdk.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/sdk/ZilManager.h"

namespace rules_test {

Launch::Launch(const std::string& dir, const std::string& now) : StartedWorld(dir, {}, now) {
  engine::log::StartCapture();
  engine::CreateGameObject("QuarlyADManager")->AddComponent<game::QuarlyADManager>();
  game::ZilManager::Instance().Init();
  world.Step();
}

// Ends the capture before the base tears the world down, since a derived destructor's body runs
// first.
Launch::~Launch() { engine::log::StopCapture(); }

std::vector<Launch::Event> Launch::Events() const {
  std::vector<Event> out;
  // The size check guards both indexes: a SendEvent with one argument is skipped. Call order is
  // kept.
  for (const auto& c : engine::SdkStandIn::Current().calls())
    if (c.call == "SendEvent" && c.args.size() == 2) out.push_back({c.args[0], c.args[1]});
  return out;
}

// Stores nothing itself: the caller gets the row by value, its other fields as default
// construction leaves them.
game::CharacterList Character(int id, int secondId, int unlockedType, int parm, const std::string& nameCn) {
  game::CharacterList row;
  row.id = id;
  row.secondId = secondId;
  row.unlockedType = unlockedType;
  row.parm = parm;
  row.nameCn = nameCn;
  return row;
}

}  // namespace rules_test
