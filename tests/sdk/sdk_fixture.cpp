/*
 * Starts a world for an SDK test, sends callbacks to the bridge object and reads back what was
 * logged as JSON lines. The constructor decides where the bridge comes from and runs one frame.
 * InitSdk then brings up ads and analytics and records how many SDK lines exist, the mark from
 * which NewEvents reads. The readers parse their file afresh on each call, so a result is a
 * snapshot that later frames do not update. Log capture lasts from the constructor to the
 * destructor.
 */
#include "sdk_fixture.h"

#include <gtest/gtest.h>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "game/core/sdk/ADManager.h"
#include "game/core/sdk/QuarlyADManager.h"
#include "game/core/sdk/ZilManager.h"
#include "tests/support/files.h"

namespace sdk_test {

namespace {

// Empty lines are skipped. A line that does not parse fails the test without stopping it, and its
// discarded value still takes a place in the result.
std::vector<Json> ReadJsonLines(const std::string& path) {
  std::vector<Json> out;
  for (const std::string& line : testsupport::ReadLines(path)) {
    if (line.empty()) continue;
    Json j = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(j.is_discarded()) << path << ": not JSON: " << line;
    out.push_back(std::move(j));
  }
  return out;
}

constexpr int kStartUpScene = 1;  // the loading screen

}  // namespace

engine::Settings SdkSettings(const std::string& video, bool signedIn) {
  engine::Settings s;
  s.sdk.video = video;
  s.leaderboard.signedIn = signedIn;
  return s;
}

SdkGame::SdkGame(engine::Settings settings, Bridge from)
    : StartedWorld({.settings = std::move(settings)}), from(from) {
  engine::log::StartCapture();
  if (from == Bridge::Object)
    bridge = engine::CreateGameObject("QuarlyADManager")->AddComponent<game::QuarlyADManager>();
  if (from == Bridge::StartUpScene) {
    EXPECT_TRUE(world.LoadSceneNow(kStartUpScene));
    bridge = game::QuarlyADManager::Instance;
    EXPECT_NE(bridge, nullptr) << "the loading scene holds the bridge object";
  }
  world.Step();
}

SdkGame::~SdkGame() { engine::log::StopCapture(); }

void SdkGame::InitSdk() {
  if (from == Bridge::StartUpScene) {
    EXPECT_TRUE(StepUntil([] { return game::ZilManager::Instance().isInit; })) << "start-up initialised analytics";
    EXPECT_TRUE(game::ADManager::Instance().isInit);
  } else {
    game::ADManager::Instance().Init();
    game::ZilManager::Instance().Init();
  }
  // Counts lines of every kind, not just events, because NewEvents uses it as an index into the
  // full list. Until InitSdk has run it is 0, and NewEvents gives the same as Events.
  linesAtInit = SdkLines().size();
}

bool SdkGame::StepUntil(const std::function<bool()>& pred) { return world.StepUntil(pred, 600); }

void SdkGame::Callback(const std::string& name, const std::string& arg) {
  engine::PostMessage("QuarlyADManager", name, arg);
  world.Step();
}

std::vector<Json> SdkGame::SdkLines() const { return ReadJsonLines(dataDir() + "/sdk.jsonl"); }

std::vector<Json> SdkGame::Events() const {
  std::vector<Json> out;
  for (Json& j : SdkLines())
    if (j["call"] == "SendEvent") out.push_back(std::move(j));
  return out;
}

std::vector<Json> SdkGame::NewEvents() const {
  std::vector<Json> lines = SdkLines();
  std::vector<Json> out;
  for (size_t i = linesAtInit; i < lines.size(); ++i)
    if (lines[i]["call"] == "SendEvent") out.push_back(std::move(lines[i]));
  return out;
}

std::vector<std::string> SdkGame::Calls() const {
  std::vector<std::string> out;
  for (const Json& j : SdkLines()) out.push_back(j["call"].get<std::string>());
  return out;
}

std::vector<Json> SdkGame::LeaderboardLines() const { return ReadJsonLines(dataDir() + "/leaderboard.jsonl"); }

}  // namespace sdk_test
