#pragma once
// The World owns everything of one running game: the loaded scene, the
// objects kept across loads, time, random numbers, routines, invokes,
// messages, systems and the game's singletons. The app creates one; every test
// creates its own. Constructing a World makes it the current one (restored on
// destruction), which is what the static accessors (Time, Random, Scenes,
// Instance<T>, Singleton<T>) read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace engine {

class GameObject;
class Behaviour;
class Component;
struct WorldImpl;

struct WorldOptions {
  std::string assetsDir;           // default: the project's assets folder
  uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // game time advanced per Step()
  bool logToStderr = true;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // Runs one frame of `frameTime` (or `dt`) seconds.
  void Step();
  void Step(float dt);
  // Runs frames until `pred` holds or `maxFrames` ran; true when it held.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames);
  void StepSeconds(float seconds);

  // Loads a scene by build index now (not at the end of a frame): for the app's
  // first scene and for tests.
  bool LoadSceneNow(int buildIndex);

  // Application pause and resume, focus, quit (delivered to every active behaviour).
  // Quit delivers OnApplicationQuit once, also after the game's Application::Quit,
  // then lets the services save.
  void SetPaused(bool paused);
  void SetFocus(bool focused);
  void Quit();
  bool quitRequested() const;

  // Work handed to the main thread by other threads; runs at the next frame's start.
  void PostTask(std::function<void()> task);

  const WorldOptions& options() const;
  WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<WorldImpl> impl_;
  World* previous_ = nullptr;
};

}  // namespace engine
