#include "services_util.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"

namespace services_test {

ENGINE_REGISTER(MessageProbe)

TempDir::TempDir() {
  std::string base = std::filesystem::temp_directory_path().string() + "/services-XXXXXX";
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) ADD_FAILURE() << "mkdtemp failed";
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

engine::WorldOptions QuietWorld() {
  engine::WorldOptions o;
  o.logToStderr = false;
  engine::log::SetStderr(false);
  return o;
}

StartedWorld::StartedWorld(const std::string& dir, const engine::Settings& settings, std::optional<std::string> now)
    : world(QuietWorld()) {
  engine::PlatformOptions po;
  po.dataDir = dir;
  po.settings = settings;
  po.now = std::move(now);
  std::string error;
  EXPECT_TRUE(engine::StartPlatform(po, error)) << error;
}

TimeServer::TimeServer(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return;
  }
  std::vector<std::string> argv = {"python3", std::string(RUNNER_TESTS_DIR) + "/support/time_server.py",
                                   "--seconds", "120"};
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
  FILE* f = fdopen(fds[0], "r");
  if (!f || std::fscanf(f, "%d", &port_) != 1) ADD_FAILURE() << "the time server did not start";
  if (f) std::fclose(f);
}

TimeServer::~TimeServer() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string TimeServer::url(const std::string& pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
}

void MessageProbe::Note(const char* method, const std::string& arg) {
  got.push_back({method, arg, engine::Time::frameCount(), engine::Time::timeAsDouble()});
}

std::vector<std::string> MessageProbe::Names() const {
  std::vector<std::string> out;
  for (const Got& g : got) out.push_back(g.method);
  return out;
}

MessageProbe* AddProbe(const std::string& name) {
  return engine::CreateGameObject(name)->AddComponent<MessageProbe>();
}

}  // namespace services_test
