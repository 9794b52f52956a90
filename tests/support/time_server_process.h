#pragma once
// A python3 child process of a test (the local time server, a second process
// holding the save's lock...), whose first line of output is read; free of the
// test framework, so benchmarks can use it too.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// Runs `python3 args...` and waits for the first line it prints (empty when
// it printed none); the child is killed when this ends.
struct PythonChild {
  int pid = -1;
  std::string firstLine;

  explicit PythonChild(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> argv = {"python3"};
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
      for (int c; (c = std::fgetc(f)) != EOF && c != '\n';) firstLine += static_cast<char>(c);
      std::fclose(f);
    } else {
      close(fds[0]);
    }
  }
  ~PythonChild() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  PythonChild(const PythonChild&) = delete;
  PythonChild& operator=(const PythonChild&) = delete;

  // Waits for the child to end by itself; its exit status (-1 when it did not exit normally).
  int Wait() {
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// tests/support/time_server.py on a free port; the port is the first line it prints.
struct TimeServerProcess {
  PythonChild child;
  int port = 0;  // 0: the server did not start

  // `args` follow the script's path, e.g. {"--body", "2026-12-25 10:00:00"}.
  TimeServerProcess(const std::string& script, const std::vector<std::string>& args) : child(WithScript(script, args)) {
    if (std::sscanf(child.firstLine.c_str(), "%d", &port) != 1) port = 0;
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

 private:
  static std::vector<std::string> WithScript(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> all = {script};
    all.insert(all.end(), args.begin(), args.end());
    return all;
  }
};

}  // namespace testsupport
