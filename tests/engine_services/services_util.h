#pragma once
// Helpers of the platform services' tests: a local time server, and a
// component that records the messages it receives. The world started on a
// temporary data folder and the file helpers are the shared ones of
// tests/support (started_world.h, files.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "tests/support/files.h"
#include "tests/support/started_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/time_server.h"

namespace services_test {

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
