#pragma once
// Behaviours: components with a life cycle, routines and invokes.
//
// Life cycle, as the game's engine calls it:
// - Awake: once, when the object is first active in the hierarchy (at once for
//   an object created active; deferred for one created inactive).
// - OnEnable: every time the behaviour becomes enabled and active.
// - Start: once, at the start of the first frame's update phase after it was
//   enabled, before its first Update. A behaviour created during a frame's
//   Update starts (and first updates) on the next frame.
// - FixedUpdate (each fixed step), Update, LateUpdate (each frame).
// - OnDisable: when disabled or deactivated, and before OnDestroy.
// - OnDestroy: at the end of the frame in which Destroy was called.
// Routines stop when the object is deactivated or destroyed (not when the
// behaviour is merely disabled). Invokes keep running while inactive and stop
// on destroy.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Physics contacts (delivered by the physics layer after the fixed step).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionStay(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}

  // Routines: started by name; the routine runs at once up to its first wait.
  RoutineHandle StartRoutine(const std::string& name, Routine routine);
  RoutineHandle StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }
  void StopRoutine(const std::string& name);  // every routine started under this name
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Invokes: a call after `delay` seconds of game time, optionally repeating.
  void Invoke(const std::string& name, std::function<void()> fn, float delay);
  void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class World;
  friend struct WorldImpl;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  size_t worldIndex_ = 0;       // position in the world's behaviour list
};

}  // namespace engine
