#pragma once
// Whole files in tests: read, written, split into lines.
#include <string>
#include <vector>

namespace testsupport {

std::string ReadFile(const std::string& path);  // empty when missing
void WriteFile(const std::string& path, const std::string& bytes);  // creates the folders
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace testsupport
