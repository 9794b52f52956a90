#pragma once
// The holder of revive records; InitData::relifeData is never set.
#include "game/core/tables/RelifeModle.h"

namespace game {

struct RelifeData {};

}  // namespace game
