#include "tests/support/time_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

TimeServer::TimeServer(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  std::vector<std::string> argv = {"python3", std::string(RUNNER_TESTS_DIR) + "/support/time_server.py",
                                   "--seconds", "300"};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execvp("python3", cargv.data());
    _exit(127);
  }
  close(fds[1]);
  if (FILE* f = fdopen(fds[0], "r")) {
    if (std::fscanf(f, "%d", &port_) != 1) port_ = 0;
    std::fclose(f);
  } else {
    close(fds[0]);
  }
  if (port_ <= 0) ADD_FAILURE() << "the time server did not start";
}

TimeServer::~TimeServer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string TimeServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace testsupport
