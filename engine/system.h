#pragma once
// Engine systems (tweens, physics, input, UI, services...) hook into the
// world's frame. Each is created on first use in the current world:
//   engine::GetSystem<TweenSystem>()
// and lives as long as the world.
#include <typeindex>
#include <memory>

namespace engine {

class GameObject;

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within each hook.
  virtual int order() const { return 0; }
  virtual void FrameBegin() {}              // before the fixed steps (input, messages)
  virtual void FixedStep(float /*dt*/) {}   // after the behaviours' FixedUpdate
  virtual void AfterUpdate() {}             // after Update, invokes and routines (tweens)
  virtual void AfterLateUpdate() {}         // after LateUpdate (UI layout, presentation)
  virtual void FrameEnd() {}                // after end-of-frame routines and destroys
  virtual void SceneUnloading() {}          // before the current scene's objects go
  virtual void SceneLoaded() {}             // after the new scene's objects were created
  virtual void ApplicationPause(bool /*paused*/) {}
  virtual void ApplicationQuit() {}
};

namespace detail {
System* FindSystem(std::type_index t);
System* AddSystem(std::type_index t, std::unique_ptr<System> s);
}  // namespace detail

template <class T>
T& GetSystem() {
  System* s = detail::FindSystem(typeid(T));
  if (!s) s = detail::AddSystem(typeid(T), std::make_unique<T>());
  return *static_cast<T*>(s);
}

}  // namespace engine
