/*
 * Builds a World with platform settings taken from the options and drives it frame by frame. The
 * constructor settles the data folder and the optional time server once; StartWorld then creates
 * the World, starts the platform and loads scene 0, and Relaunch runs it again on the same folder
 * and server. Start problems don't throw: they add up in startError_, which a test should check
 * first. The run helpers all advance through Step.
 */
#include "tests/support/test_game.h"

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace testsupport {

TestGame::TestGame(TestGameOptions options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) {
    temp_ = std::make_unique<TempFolder>("testgame");
    dataDir_ = temp_->path();
  } else {
    dataDir_ = options_.dataDir;
  }
  // When both are set, timeReply wins and timeBodyFile is ignored.
  if (options_.timeReply || options_.timeBodyFile) {
    std::vector<std::string> args = options_.timeReply ? std::vector<std::string>{"--body", *options_.timeReply}
                                                       : std::vector<std::string>{"--body-file", *options_.timeBodyFile};
    args.insert(args.end(), options_.timeServerArgs.begin(), options_.timeServerArgs.end());
    server_ = std::make_unique<TimeServer>(args);
    if (!server_->ok()) startError_ += "the time server did not start; ";
  }
  StartWorld();
}

TestGame::~TestGame() {
  if (world_ && !world_->quitRequested()) world_->Quit();
  // Ends the world while the time server and the temporary folder still exist.
  world_.reset();
}

void TestGame::StartWorld() {
  engine::WorldOptions wo;
  wo.assetsDir = options_.assetsDir.empty() ? std::string(RUNNER_ASSETS_DIR) : options_.assetsDir;
  wo.seed = options_.seed;
  wo.logToStderr = false;
  engine::log::SetStderr(false);
  world_ = std::make_unique<engine::World>(wo);

  engine::PlatformOptions po;
  po.dataDir = dataDir_;
  po.settings.sdk.available = options_.sdkAvailable;
  po.settings.sdk.abConfig = options_.abConfig;
  po.settings.sdk.abDelay = options_.abDelay;
  po.settings.sdk.video = options_.video;
  po.settings.sdk.videoDelay = options_.videoDelay;
  // A server that failed to start leaves the platform's own timeServer setting in place.
  if (server_ && server_->ok()) po.settings.timeServer = server_->base();
  po.settings.leaderboard.signedIn = options_.leaderboardSignedIn;
  po.settings.language = options_.language;
  po.settings.languageGiven = true;
  po.now = options_.now;
  std::string error;
  if (!engine::StartPlatform(po, error)) startError_ += "platform: " + error + "; ";
  if (options_.loadFirstScene && !world_->LoadSceneNow(0)) startError_ += "the first scene did not load; ";
}

void TestGame::Step() {
  // The pacer must act before the frame it may hold back.
  pacer_.BeforeFrame(world_->options().frameTime);
  world_->Step();
}

bool TestGame::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
  const double end = engine::Time::timeAsDouble() + timeoutSeconds;
  // The condition is tested before the deadline, so one met by the last frame still counts, and a
  // timeout of 0 tests it once without stepping.
  while (!pred()) {
    if (engine::Time::timeAsDouble() >= end) return false;
    Step();
  }
  return true;
}

bool TestGame::RunUntilScene(int buildIndex, float timeoutSeconds) {
  return RunUntil([buildIndex] { return engine::SceneManager::ActiveScene().index == buildIndex; }, timeoutSeconds);
}

void TestGame::RunSeconds(float seconds) {
  // The margin absorbs rounding in the summed frame times: if 60 frames of 1/60 s add up to
  // 0.99999999, RunSeconds(1) stops there instead of running a 61st.
  const double end = engine::Time::timeAsDouble() + seconds - 1e-6;
  while (engine::Time::timeAsDouble() < end) Step();
}

int TestGame::Scene() const { return engine::SceneManager::ActiveScene().index; }

void TestGame::Relaunch() {
  world_->Quit();
  // Destroyed first, because the assignment in StartWorld would build the new World while the old
  // one still lived.
  world_.reset();
  pacer_ = engine::FramePacer();
  StartWorld();
}

int TestGame::PrefInt(const std::string& key, int def) const { return engine::Prefs::GetInt(key, def); }

std::string TestGame::PrefString(const std::string& key, const std::string& def) const {
  return engine::Prefs::GetString(key, def);
}

bool TestGame::HasPref(const std::string& key) const { return engine::Prefs::HasKey(key); }

std::vector<engine::SdkStandIn::Call> TestGame::SdkCalls(const std::string& call) const {
  std::vector<engine::SdkStandIn::Call> out;
  // An empty name matches every call; the recorded order is kept.
  for (const auto& c : engine::SdkStandIn::Current().calls())
    if (call.empty() || c.call == call) out.push_back(c);
  return out;
}

}  // namespace testsupport
