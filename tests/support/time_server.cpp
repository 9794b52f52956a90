/*
 * Starts the time server script as a child process with a default --seconds argument ahead of the
 * caller's own.
 */
#include "tests/support/time_server.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {
std::vector<std::string> WithLifetime(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--seconds", "300"};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}
}  // namespace

TimeServer::TimeServer(const std::vector<std::string>& args)
    : process_(std::string(RUNNER_TESTS_DIR) + "/support/time_server.py", WithLifetime(args)) {
  // Nonfatal: the test is marked failed but runs on, so callers still check ok().
  if (!ok()) ADD_FAILURE() << "the time server did not start";
}

std::string TimeServer::base() const { return process_.base(); }

}  // namespace testsupport
