/*
 * Builds the time endpoint's address from the platform settings at each call.
 */
#include "game/core/store/DataObject.h"

#include "engine/platform.h"

namespace game {

std::string DataObject::TimeAddress::str() const {
  return engine::Platform::settings().timeServer.value_or("") + "/time.php";
}

}  // namespace game
