#pragma once
// Helpers of the SDK tests: a fresh world started on a temporary data folder
// (the shared StartedWorld: its stand-ins write sdk.jsonl, leaderboard.jsonl
// and game.log there, as the executable's do), with the bridge object in it,
// and readers of those files.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "tests/support/started_world.h"

namespace game {
class QuarlyADManager;
}

namespace sdk_test {

using Json = nlohmann::ordered_json;

// Settings with the given video ending and sign-in state.
engine::Settings SdkSettings(const std::string& video = "reward", bool signedIn = false);

// Where the bridge object comes from.
enum class Bridge {
  None,          // no bridge object
  Object,        // a bare object "QuarlyADManager" with the bridge component
  StartUpScene,  // the game's own loading scene, with its bridge and start-up objects
};

struct SdkGame : testsupport::StartedWorld {
  explicit SdkGame(engine::Settings settings = SdkSettings(), Bridge from = Bridge::Object);
  ~SdkGame();

  // Analytics and ads initialised, as start-up does once the SDK has answered
  // (with the start-up scene: runs until its start-up has done so).
  void InitSdk();
  // Runs frames until `pred` holds (at most 10 s of frames).
  bool StepUntil(const std::function<bool()>& pred);
  // Delivers an SDK callback to the bridge object on the next frame, and runs it.
  void Callback(const std::string& name, const std::string& arg);

  // The data folder's sdk.jsonl, one parsed line each.
  std::vector<Json> SdkLines() const;
  // Its "SendEvent" lines.
  std::vector<Json> Events() const;
  // The "SendEvent" lines written after InitSdk returned.
  std::vector<Json> NewEvents() const;
  // The "call" of every line, in order.
  std::vector<std::string> Calls() const;
  std::vector<Json> LeaderboardLines() const;

  game::QuarlyADManager* bridge = nullptr;
  Bridge from;
  size_t linesAtInit = 0;
};

}  // namespace sdk_test
