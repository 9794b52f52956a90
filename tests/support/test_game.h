#pragma once
// The real game in a test: a fresh World on a temporary data folder, with the
// project's assets and the platform stand-ins' settings, started the way the
// executable starts it (scene 0 first), and stepped until a scene or a
// condition holds.
//
//   testsupport::TestGame g({.abConfig = "non", .timeReply = "2026-12-25 10:00:00"});
//   ASSERT_TRUE(g.RunUntilScene(2, 20));
//   EXPECT_EQ(g.PrefString("userRegisterTime"), "2026-12-25 00:00:00");
//
// Game time runs as in a headless run of the executable (1/60 s a frame, as
// fast as the CPU allows), and by the same rule: while an HTTP request of the
// world is in flight, frames are paced to the wall clock (engine::FramePacer),
// so a reply of the local time server lands after the game time it really
// took, as on a phone.
//
// Linked with the engine only: game types are reached by the test itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/http.h"
#include "engine/sdk.h"
#include "engine/world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_server.h"

namespace testsupport {

struct TestGameOptions {
  std::optional<std::string> abConfig = "non";  // the SDK's answer; nullopt: it never answers
  float abDelay = 0.5f;
  bool sdkAvailable = true;
  std::string video = "reward";
  float videoDelay = 0;  // seconds of game time from a video's show to its end (0: the next frames)
  // A local time server answering this body (with `timeServerArgs` such as
  // {"--delay", "0.4"} or {"--status", "500"}); without one the time request
  // fails on the next frame.
  std::optional<std::string> timeReply;
  // Instead: a local time server answering the text of this file at each
  // request, so that a test can move the server's clock between requests.
  std::optional<std::string> timeBodyFile;
  std::vector<std::string> timeServerArgs;
  std::optional<std::string> now;  // the device clock at frame 0
  std::string language = "zh-CN";
  bool leaderboardSignedIn = false;
  std::string assetsDir;           // empty: the project's assets
  std::string dataDir;             // empty: a fresh temporary folder
  uint64_t seed = 1;
  bool loadFirstScene = true;      // load build index 0 as the app does
};

class TestGame {
 public:
  explicit TestGame(TestGameOptions options = {});
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  engine::World& world() { return *world_; }
  const std::string& dataDir() const { return dataDir_; }
  // Problems met while starting (platform, first scene, time server); empty when fine.
  const std::string& startError() const { return startError_; }

  void Step();
  // Steps until `pred` holds (checked before every frame); false after
  // `timeoutSeconds` of game time.
  bool RunUntil(const std::function<bool()>& pred, float timeoutSeconds);
  bool RunUntilScene(int buildIndex, float timeoutSeconds);
  void RunSeconds(float seconds);
  int Scene() const;

  // The next launch: the world ends (as a quit would: the store is saved)
  // and a fresh one starts on the same data folder, from scene 0.
  void Relaunch();

  // The running store.
  int PrefInt(const std::string& key, int def = 0) const;
  std::string PrefString(const std::string& key, const std::string& def = "") const;
  bool HasPref(const std::string& key) const;
  // The SDK stand-in's outgoing calls, all or those called `call`.
  std::vector<engine::SdkStandIn::Call> SdkCalls(const std::string& call = "") const;

 private:
  void StartWorld();

  TestGameOptions options_;
  std::unique_ptr<TempFolder> temp_;
  std::unique_ptr<TimeServer> server_;
  std::unique_ptr<engine::World> world_;
  engine::FramePacer pacer_;
  std::string dataDir_;
  std::string startError_;
};

}  // namespace testsupport
