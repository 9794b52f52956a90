#pragma once
// Resources under assets/resources/, addressed by path without extension.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class GameObject;

class Resources {
 public:
  // A text resource (tries .csv, .json, .txt). Empty optional (and a warning
  // naming the path) when missing or when the path leaves the resource folder.
  static std::optional<std::string> LoadText(const std::string& path);
  // A template: a dormant object tree, loaded once per world and cached.
  // Null (and an error naming the file and place) when missing or malformed.
  static GameObject* Load(const std::string& path);
  // Whether a template file exists for the path.
  static bool Exists(const std::string& path);
  // Templates read so far in the running world (each is read once).
  static size_t LoadedTemplates();
  // The folder the resources are read from.
  static std::string Root();
  // Checks a resource path: relative, no "..", no backslash, no NUL.
  static bool IsSafePath(const std::string& path);
};

}  // namespace engine
