#pragma once
// A revive record without fields (kept for its name; nothing fills it).

namespace game {

struct RelifeModle {};

}  // namespace game
