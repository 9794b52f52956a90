#pragma once
// tests/support/time_server.py (the local stand-in of the time endpoint) in a
// child process on a free port of 127.0.0.1, killed when this ends.
//
//   testsupport::TimeServer server({"--body", "2026-12-25 10:00:00", "--delay", "0.4"});
//   settings.timeServer = server.base();          // the `time_server` setting
//   engine::Http::Get(server.url("/time.php?status=500"));
#include <string>
#include <vector>

#include "tests/support/time_server_process.h"

namespace testsupport {

class TimeServer {
 public:
  explicit TimeServer(const std::vector<std::string>& args = {});
  TimeServer(const TimeServer&) = delete;
  TimeServer& operator=(const TimeServer&) = delete;

  bool ok() const { return process_.port > 0; }
  int port() const { return process_.port; }
  // "http://127.0.0.1:<port>"
  std::string base() const;
  std::string url(const std::string& pathAndQuery = "/time.php") const { return base() + pathAndQuery; }

 private:
  TimeServerProcess process_;
};

}  // namespace testsupport
