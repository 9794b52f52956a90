#pragma once
// Helpers of the platform services' tests: a temporary data folder, a world
// started on it, a local time server, and a component that records the
// messages it receives.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_server.h"

namespace services_test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir : public testsupport::TempFolder {
 public:
  TempDir() : TempFolder("services") {}
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
std::vector<std::string> ReadLines(const std::string& path);

engine::WorldOptions QuietWorld();

// A world whose platform runs on `dir` with `settings`.
struct StartedWorld {
  explicit StartedWorld(const std::string& dir, const engine::Settings& settings = {},
                        std::optional<std::string> now = std::nullopt);
  engine::World world;
};

// The local time endpoint (tests/support/time_server.py) in a child process.
using TimeServer = testsupport::TimeServer;

// Records every message it is sent (see ENGINE_REGISTER in services_util.cpp).
class MessageProbe : public engine::Behaviour {
 public:
  struct Got {
    std::string method;
    std::string arg;
    int64_t frame;
    double time;
  };
  std::vector<Got> got;
  void Note(const char* method, const std::string& arg);
  std::vector<std::string> Names() const;

  void ABConfigFetched(const std::string& a) { Note("ABConfigFetched", a); }
  void PlayStateSuccess(const std::string& a) { Note("PlayStateSuccess", a); }
  void PlayStateRewardVerify(const std::string& a) { Note("PlayStateRewardVerify", a); }
  void PlayStateEnd(const std::string& a) { Note("PlayStateEnd", a); }
  void PlayStateClose(const std::string& a) { Note("PlayStateClose", a); }
  void PlayStateFailed(const std::string& a) { Note("PlayStateFailed", a); }
  void Renamed(const std::string& a) { Note("Renamed", a); }
  template <class V> static void Methods(V& v) {
    v("ABConfigFetched", &MessageProbe::ABConfigFetched);
    v("PlayStateSuccess", &MessageProbe::PlayStateSuccess);
    v("PlayStateRewardVerify", &MessageProbe::PlayStateRewardVerify);
    v("PlayStateEnd", &MessageProbe::PlayStateEnd);
    v("PlayStateClose", &MessageProbe::PlayStateClose);
    v("PlayStateFailed", &MessageProbe::PlayStateFailed);
    v("Renamed", &MessageProbe::Renamed);
  }
};

// A new object called `name` carrying a MessageProbe.
MessageProbe* AddProbe(const std::string& name);

}  // namespace services_test
