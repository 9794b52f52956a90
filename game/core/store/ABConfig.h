#pragma once
// The A/B configuration of the publisher SDK, as the data store applies it: a
// map of text keys to text values. Start-up passes it as a pointer that is null
// when there is none (the SDK answered "non", answered something that is not
// a JSON object of texts, or never answered).
//
// Keys read (DataCtrl::ConfigABData): "stagelistversion", "endlesslistversion"
// and "adconfig"; every other key is ignored.
#include <map>
#include <string>

namespace game {

using ABConfig = std::map<std::string, std::string>;

}  // namespace game
