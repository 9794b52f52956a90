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
