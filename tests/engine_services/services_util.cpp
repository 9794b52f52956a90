/*
 * Notes each message a probe receives with its argument, frame and game time, in order of arrival.
 * AddProbe puts a probe on a new named object, so tests can address it by name.
 */
#include "services_util.h"

#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"

namespace services_test {

ENGINE_REGISTER(MessageProbe)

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
