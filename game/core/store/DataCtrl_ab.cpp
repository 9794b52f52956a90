// The A/B configuration's effect on the data store (ConfigABData).
#include <string>

#include "engine/log.h"
#include "game/core/tables/CsvReader.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"

namespace game {

namespace {

// The value under `key` when the configuration has one that is a version:
// absent or empty says nothing; anything but a 32-bit decimal integer is
// logged and says nothing either.
bool ConfiguredInt(const ABConfig* config, const std::string& key, int& out) {
  if (!config) return false;
  auto it = config->find(key);
  if (it == config->end()) return false;
  engine::log::Info("ConfigABData " + key + ": " + it->second);
  if (it->second.empty()) return false;
  if (!CsvReader::ParseInt(it->second, out)) {
    engine::log::Warn("ConfigABData " + key + ": \"" + it->second + "\" is not a decimal integer; ignored");
    return false;
  }
  return true;
}

// A stored version takes the configured value only while it is still the default.
template <class Version>
void ApplyVersion(DataCtrl& d, const ABConfig* config, const std::string& key, Version& version) {
  if (static_cast<int>(version) != -1) return;
  int value = 0;
  if (!ConfiguredInt(config, key, value)) return;
  version = static_cast<Version>(value);
  d.WriteUserLocalIntData(key, value);
}

}  // namespace

void DataCtrl::ConfigABData(const ABConfig* config) {
  engine::log::Info("ConfigABData 配置AB数据");
  ApplyVersion(*this, config, DataObject::STAGELISTVERSION, StageListVersion);
  ApplyVersion(*this, config, DataObject::ENDLESSLISTVERSION, EndlessListVersion);
  int adconfig = 0;
  if (ConfiguredInt(config, "adconfig", adconfig)) ADCachedVersion = adconfig;
}

}  // namespace game
