#pragma once
// Starts tests/support/time_server.py in a child process and reads the port it
// prints; free of the test framework, so benchmarks can use it too.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct TimeServerProcess {
  int pid = -1;
  int port = 0;  // 0: the server did not start

  // `args` follow the script's path, e.g. {"--body", "2026-12-25 10:00:00"}.
  TimeServerProcess(const std::string& script, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> argv = {"python3", script};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = fork();
    if (pid == 0) {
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
      if (std::fscanf(f, "%d", &port) != 1) port = 0;
      std::fclose(f);
    } else {
      close(fds[0]);
    }
  }
  ~TimeServerProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  TimeServerProcess(const TimeServerProcess&) = delete;
  TimeServerProcess& operator=(const TimeServerProcess&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }
};

}  // namespace testsupport
