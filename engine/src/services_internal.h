#pragma once
// Helpers shared by the platform stand-ins' sources.
#include <string>

namespace engine::detail {

// Appends one line to a file of the data folder (nothing before StartPlatform).
void AppendDataLine(const std::string& fileName, const std::string& line);

}  // namespace engine::detail
