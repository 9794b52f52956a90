#pragma once
// Scenes: JSON files listed in a build order (assets/scenes/build.json).
// A load replaces the current scene at the end of the frame; objects marked
// with DontDestroyOnLoad survive it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SceneInfo {
  int index = -1;
  std::string name;
};

struct AsyncLoadState;

// A background scene load. Progress runs from 0 to 0.9 while the scene is
// being read; a held load (allowSceneActivation false) stays at exactly 0.9f
// once everything is loaded. Allowing activation replaces the current scene at
// the end of that frame; progress is then 1 and isDone true. A scene whose
// file fails to build leaves the current scene running (the error is logged;
// an asynchronous load then reports it in error() and never becomes done).
class AsyncLoad {
 public:
  AsyncLoad() = default;
  explicit AsyncLoad(std::shared_ptr<AsyncLoadState> s) : s_(std::move(s)) {}
  float progress() const;
  bool isDone() const;
  bool allowSceneActivation() const;
  void SetAllowSceneActivation(bool allow);
  bool valid() const { return static_cast<bool>(s_); }
  const std::string& error() const;

 private:
  std::shared_ptr<AsyncLoadState> s_;
};

class SceneManager {
 public:
  // Loads at the end of this frame. False (and an error logged) for an unknown index or name.
  static bool Load(int buildIndex);
  static bool Load(const std::string& name);
  static AsyncLoad LoadAsync(int buildIndex, bool allowSceneActivation = true);
  static SceneInfo ActiveScene();
  static int sceneCountInBuildSettings();
  static std::string NameOf(int buildIndex);
};

inline SceneManager& Scenes() { static SceneManager m; return m; }

}  // namespace engine
