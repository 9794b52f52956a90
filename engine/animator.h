#pragma once
// Animation controllers: state machines of timed clips driven by parameters.
//
// A controller is a resource file assets/resources/<path>.controller.json:
//   {"parameters": [{"name": "Run", "type": "bool"}, {"name": "Hit", "type": "trigger"},
//                   {"name": "AnimState", "type": "int", "default": 0}],
//    "layers": [{"name": "Base", "default": "Idle",
//      "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1,
//                  "events": [{"time": 0.5, "function": "OnSkill", "arg": ""}]}, ...],
//      "transitions": [{"from": "Idle", "to": "Run", "conditions": [["Run", "if"]]},
//                      {"from": "any", "to": "Hit", "conditions": [["Hit", "if"]]},
//                      {"from": "Hit", "to": "Idle", "exitTime": 1}]}]}
// A file without "layers" is one layer: its "states", "transitions" and
// "default" sit at the top. Condition modes: "if", "ifnot" (bools and
// triggers), "greater", "less" (ints and floats), "equals", "notequal" (ints),
// each but the first two with a value: ["AnimState", "equals", 1].
//
// Every frame after Update each enabled animator of an active object, per
// layer: takes the first transition whose conditions hold (transitions from
// "any" first, then the current state's, in file order; an exit time in
// normalised time must have been reached too) and enters its target state at
// once (no blending), consuming the triggers the transition used; then
// advances the state's time by the frame time x animator speed x state speed
// and fires the events whose time was passed: once per pass of the clip (a
// looping clip once every loop, a clip that does not loop once). An event
// calls the method of that name on the animator's object (the methods that
// components register, see registry.h), with its text argument.
//
// Triggers stay set until a transition consumes them or ResetTrigger.
// Disabling the animator or its object resets its state and parameters.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimationEventDef {
  float time = 0;  // seconds into the clip
  std::string function;
  std::string arg;
};

struct AnimatorStateDef {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEventDef> events;  // sorted by time
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorConditionDef {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float value = 0;
};

struct AnimatorTransitionDef {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorConditionDef> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised
  float offset = 0;    // normalised start time in the target state
  bool canTransitionToSelf = true;  // "any" transitions only
};

struct AnimatorLayerDef {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;
  int FindState(const std::string& name) const;
};

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

class AnimatorController {
 public:
  std::string name;  // the file's last path part
  std::string path;  // its resource path
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;

  int FindParameter(const std::string& name) const;

  // The controller at a resource path, read once per world. Null when there
  // is no such controller file (a warning) or it is malformed (an error with
  // the file and place).
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // Parses a controller file's text; false with a message saying where.
  static bool Parse(const std::string& text, const std::string& file, AnimatorController& out, std::string& error);
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // loops counted in the integer part
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Behaviour {
 public:
  float speed = 1;
  bool unscaledTime = false;  // advance in real time (pop-ups animating while the game is paused)

  template <class V> void Fields(V& v) {
    v("controller", controllerPath_);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
  }

  // The controller (the one named by the "controller" field until replaced).
  std::shared_ptr<const AnimatorController> runtimeAnimatorController() const;
  // Replaces the controller: state and parameters start afresh. Null: none.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);
  bool hasController() const { return static_cast<bool>(runtimeAnimatorController()); }

  // Parameters. An unknown name (or no controller) logs a warning and does nothing.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool v);
  bool GetBool(const std::string& name) const;  // also a trigger's state
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state now. `normalizedTime` NaN: from the start unless that
  // state plays already. layer -1: the first layer that has the state.
  void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
  void CrossFade(const std::string& state, float /*duration*/, int layer = -1, float normalizedTime = kKeepTime) {
    Play(state, layer, normalizedTime);
  }
  bool HasState(int layer, const std::string& state) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const;
  bool IsInTransition(int /*layer*/) const { return false; }
  // Back to the default states and parameter values.
  void Rebind();
  // Advances by `dt` seconds now (what the frame does; tests and editors).
  using Behaviour::Update;
  void Update(float dt);

  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kKeepTime = std::numeric_limits<float>::quiet_NaN();

 private:
  friend class AnimatorSystem;
  struct Param {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = 0;
    double time = 0;         // seconds into the state, all loops counted
    bool entered = true;     // events at the start time are due
  };
  void Bind() const;
  int FindParam(const std::string& name, AnimatorParameterType want, bool warn) const;
  void Enter(int layer, int state, float normalizedTime);
  bool ConditionsHold(const AnimatorTransitionDef& t) const;
  void AdvanceLayer(int layer, float dt);
  void FireEvents(int layer, double from, double to, bool includeFrom);

  std::string controllerPath_;
  mutable std::string boundPath_;
  mutable bool bound_ = false;
  bool overridden_ = false;
  mutable std::shared_ptr<const AnimatorController> controller_;
  mutable std::vector<Param> params_;
  mutable std::vector<LayerState> layers_;
  uint32_t stateVersion_ = 0;  // bumped when a state is entered (events check it)
};

}  // namespace engine
