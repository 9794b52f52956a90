// Animators: controllers' state machines advanced every frame, with timed events.
#include <algorithm>
#include <cmath>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "render_internal.h"

namespace engine {

// Advances the state machines of enabled animators once a frame and sends timed events to their
// objects. AnimatorSystem walks its list and calls Update, which binds the controller and steps
// each layer: at most one transition, then the clock, then the events the clock passed. The
// controller is shared, read-only data; the parameter values and layer clocks belong to the
// Animator and are built lazily by Bind, so public calls bind before they touch them. Event
// receivers may call back into the animator, and stateVersion_ tells the running step that its
// state is stale.
ENGINE_REGISTER(Animator)

int AnimatorLayerDef::FindState(const std::string& n) const {
  // The first match wins, so a later state with the same name can't be reached by name.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

void AnimatorSystem::AfterUpdate() {
  if (animators.empty()) return;
  // Events may add or remove animators: the frame walks a copy, in a buffer kept across frames.
  scratch.assign(animators.begin(), animators.end());
  for (const Ref<Animator>& r : scratch) {
    Animator* a = r.get();
    // An event sent earlier in this walk may have destroyed or disabled this animator; its Ref is
    // then null or the check skips it.
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Update((a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * a->speed);
  }
  // Entries whose animator was destroyed go only after the walk.
  std::erase_if(animators, [](const Ref<Animator>& r) { return !r; });
}

// ---- binding ------------------------------------------------------------------------

void Animator::Bind() const {
  // Loads only on the first call or when controllerPath_ has changed. bound_ and boundPath_ are
  // set before the load, so a missing controller is warned about once and not looked up again on
  // every call. A controller set by code turns path loading off.
  if (!overridden_ && (!bound_ || boundPath_ != controllerPath_)) {
    bound_ = true;
    boundPath_ = controllerPath_;
    controller_ = controllerPath_.empty() ? nullptr : AnimatorController::Load(controllerPath_);
    if (!controllerPath_.empty() && !controller_)
      log::Warn("animator on " + name() + ": no controller " + controllerPath_);
    params_.clear();
    layers_.clear();
  }
  if (!controller_) return;
  // Values are rebuilt only when the counts differ. A new controller with the same number of
  // parameters would inherit the old values, which is why whoever swaps the controller clears
  // params_ and layers_ first.
  if (params_.size() != controller_->parameters.size()) {
    params_.clear();
    for (const AnimatorParameterDef& d : controller_->parameters) params_.push_back({d.defaultFloat, d.defaultInt, d.defaultBool});
  }
  if (layers_.size() != controller_->layers.size()) {
    layers_.clear();
    // The true marks the layer as just entered, so an event at time 0 of the default state fires
    // on the first step.
    for (const AnimatorLayerDef& l : controller_->layers) layers_.push_back({l.defaultState, 0.0, true});
  }
}

std::shared_ptr<const AnimatorController> Animator::runtimeAnimatorController() const {
  Bind();
  return controller_;
}

// Overrides the controller path from here on, as overridden_ is not reset by Rebind or by
// disabling. The version bump stops an event loop that is running when a receiver swaps the
// controller.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c) {
  overridden_ = true;
  bound_ = true;
  controller_ = std::move(c);
  params_.clear();
  layers_.clear();
  ++stateVersion_;
  Bind();
}

// Emptying both lists makes Bind refill them from the controller's defaults, since the sizes no
// longer match.
void Animator::Rebind() {
  params_.clear();
  layers_.clear();
  ++stateVersion_;
  Bind();
}

int Animator::layerCount() const {
  Bind();
  return static_cast<int>(layers_.size());
}

// ---- parameters ----------------------------------------------------------------------

int Animator::FindParam(const std::string& n, AnimatorParameterType want, bool warn) const {
  // Gives the index into both controller_->parameters and params_, or -1. Types match by family:
  // Bool with Trigger, Int with Float. SetBool can therefore set a trigger, and GetFloat can read
  // an Int.
  Bind();
  const int i = controller_ ? controller_->FindParameter(n) : -1;
  if (i < 0) {
    if (warn) log::Warn("animator on " + name() + ": no parameter " + n);
    return -1;
  }
  const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(i)].type;
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  const bool wantFlag = want == AnimatorParameterType::Bool || want == AnimatorParameterType::Trigger;
  const bool number = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
  const bool wantNumber = want == AnimatorParameterType::Int || want == AnimatorParameterType::Float;
  if ((flag && wantFlag) || (number && wantNumber)) return i;
  if (warn) log::Warn("animator on " + name() + ": parameter " + n + " has another type");
  return -1;
}

void Animator::SetTrigger(const std::string& n) {
  if (int i = FindParam(n, AnimatorParameterType::Trigger, true); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = FindParam(n, AnimatorParameterType::Trigger, true); i >= 0) params_[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (int i = FindParam(n, AnimatorParameterType::Bool, true); i >= 0) params_[static_cast<size_t>(i)].b = v;
}
bool Animator::GetBool(const std::string& n) const {
  const int i = FindParam(n, AnimatorParameterType::Bool, true);
  return i >= 0 && params_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = FindParam(n, AnimatorParameterType::Int, true); i >= 0) {
    // Both number fields are written because the parameter may be declared Float; readers pick the
    // field by the declared type.
    params_[static_cast<size_t>(i)].i = v;
    params_[static_cast<size_t>(i)].f = static_cast<float>(v);
  }
}
int Animator::GetInteger(const std::string& n) const {
  const int i = FindParam(n, AnimatorParameterType::Int, true);
  if (i < 0) return 0;
  // A default may differ between the two fields, so the declared type decides which one counts. A
  // Float holding 2.7 reads as 2.
  const bool isInt = controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Int;
  return isInt ? params_[static_cast<size_t>(i)].i : static_cast<int>(params_[static_cast<size_t>(i)].f);
}
void Animator::SetFloat(const std::string& n, float v) {
  if (int i = FindParam(n, AnimatorParameterType::Float, true); i >= 0) {
    params_[static_cast<size_t>(i)].f = v;
    params_[static_cast<size_t>(i)].i = static_cast<int>(v);
  }
}
float Animator::GetFloat(const std::string& n) const {
  const int i = FindParam(n, AnimatorParameterType::Float, true);
  if (i < 0) return 0;
  const bool isInt = controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Int;
  return isInt ? static_cast<float>(params_[static_cast<size_t>(i)].i) : params_[static_cast<size_t>(i)].f;
}
bool Animator::HasParameter(const std::string& n) const {
  Bind();
  return controller_ && controller_->FindParameter(n) >= 0;
}

// ---- states ---------------------------------------------------------------------------

bool Animator::HasState(int layer, const std::string& state) const {
  Bind();
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return false;
  return controller_->layers[static_cast<size_t>(layer)].FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  Bind();
  AnimatorStateInfo info;
  // A bad layer or no controller gives a default-constructed info.
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  const AnimatorStateDef& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  info.name = s.name;
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  // Not wrapped: a looping 2 s clip at 5 s gives 2.5, two full passes and half of the third.
  info.normalizedTime = static_cast<float>(ls.time / s.length);
  return info;
}

// The caller must pass valid indices. The start is a fraction of the clip: 0.5 of a 2 s clip
// starts at 1 s, and negative values start at 0. Raising stateVersion_ ends any event loop still
// running for the state left behind.
void Animator::Enter(int layer, int state, float normalizedTime) {
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  const AnimatorStateDef& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  ls.state = state;
  ls.time = static_cast<double>(std::max(0.0f, normalizedTime)) * s.length;
  ls.entered = true;
  ++stateVersion_;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Bind();
  if (!controller_) {
    log::Warn("animator on " + name() + ": no controller to play " + state);
    return;
  }
  int found = -1, index = -1;
  for (int l = 0; l < static_cast<int>(controller_->layers.size()); ++l) {
    // A negative layer searches all layers, and the first one that has the state plays it.
    if (layer >= 0 && l != layer) continue;
    index = controller_->layers[static_cast<size_t>(l)].FindState(state);
    if (index >= 0) {
      found = l;
      break;
    }
  }
  if (found < 0) {
    log::Warn("animator on " + name() + ": no state " + state);
    return;
  }
  // NaN stands for no requested start time: a state that is already current goes on undisturbed,
  // another starts at 0. An explicit 0 restarts even the current state.
  if (std::isnan(normalizedTime)) {
    if (layers_[static_cast<size_t>(found)].state == index) return;  // plays already
    normalizedTime = 0;
  }
  Enter(found, index, normalizedTime);
}

// All conditions must hold, so a transition without conditions passes at once. Triggers are only
// read here; AdvanceLayer clears them once the transition is taken.
bool Animator::ConditionsHold(const AnimatorTransitionDef& t) const {
  for (const AnimatorConditionDef& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float v = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = p.b; break;
      case ConditionMode::IfNot: ok = !p.b; break;
      case ConditionMode::Greater: ok = v > c.value; break;
      case ConditionMode::Less: ok = v < c.value; break;
      case ConditionMode::Equals: ok = v == c.value; break;
      case ConditionMode::NotEqual: ok = v != c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Sends the events in the window from < time <= to, with from itself included only on the first
// step after entry, so adjacent frames never fire one twice. For a looping 1 s clip with an event
// at 0.25, a step from 0.9 to 2.3 covers passes 0 to 2 and fires at 1.25 and 2.25.
void Animator::FireEvents(int layer, double from, double to, bool includeFrom) {
  const LayerState& ls = layers_[static_cast<size_t>(layer)];
  const AnimatorStateDef& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  if (s.events.empty() || to < from) return;
  const uint32_t version = stateVersion_;
  const double len = s.length;
  // Pass by pass: events at clip time e fire for every pass time p*len + e in the window.
  const int firstPass = static_cast<int>(std::floor(from / len));
  // A clip that doesn't loop has pass 0 only.
  const int lastPass = s.loop ? static_cast<int>(std::floor(to / len)) : 0;
  for (int pass = std::max(0, firstPass); pass <= lastPass; ++pass) {
    for (const AnimationEventDef& e : s.events) {
      const double at = pass * len + e.time;
      const bool inWindow = (at > from || (includeFrom && at == from)) && at <= to;
      if (!inWindow) continue;
      if (!gameObject()->SendMessage(e.function, e.arg))
        log::Warn("animation event " + e.function + " of state " + s.name + " on " + name() + " has no receiver");
      // The event may have changed the state, the controller or the object.
      if (stateVersion_ != version || isPendingDestroy() || !isActiveAndEnabled()) return;
    }
  }
}

void Animator::AdvanceLayer(int layer, float dt) {
  const AnimatorLayerDef& def = controller_->layers[static_cast<size_t>(layer)];
  LayerState& ls = layers_[static_cast<size_t>(layer)];
  // One transition per frame: "any" transitions first, then the current state's.
  for (int pass = 0; pass < 2; ++pass) {
    bool taken = false;
    for (const AnimatorTransitionDef& t : def.transitions) {
      // Pass 0 takes transitions whose from is -1, which apply in any state; pass 1 takes those
      // leaving the current state. Within a pass the list order is the priority.
      if (pass == 0 ? t.from != -1 : t.from != ls.state) continue;
      if (pass == 0 && !t.canTransitionToSelf && t.to == ls.state) continue;
      const AnimatorStateDef& cur = def.states[static_cast<size_t>(ls.state)];
      // Exit time counts in clip lengths and sees the clock as the previous step left it. With
      // exitTime 0.9, a 2 s clip may leave from 1.8 s on.
      if (t.hasExitTime && ls.time / cur.length < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Only the transition taken uses up its triggers; one that failed another condition leaves
      // them set for later frames.
      for (const AnimatorConditionDef& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
          params_[static_cast<size_t>(c.parameter)].b = false;
      Enter(layer, t.to, t.offset);
      taken = true;
      break;
    }
    if (taken) break;
  }
  const AnimatorStateDef& s = def.states[static_cast<size_t>(ls.state)];
  const double from = ls.time;
  const bool includeFrom = ls.entered;
  // Cleared before the events are sent: a receiver that calls Play sets it again for the new
  // state, and that must survive.
  ls.entered = false;
  double to = from + static_cast<double>(dt) * s.speed;
  if (to < from) to = from;  // no playing backwards
  // Stored before the return below, so the clock of a finished clip runs on and an exitTime above
  // 1 can still be reached.
  ls.time = to;
  if (!s.loop && from >= s.length) return;  // finished: the clip holds its end
  FireEvents(layer, from, s.loop ? to : std::min(to, static_cast<double>(s.length)), includeFrom);
}

void Animator::Update(float dt) {
  Bind();
  if (!controller_) return;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    // Checked for every layer, because events of the layer before may have left fewer layers or no
    // controller.
    if (!controller_ || l >= static_cast<int>(layers_.size())) return;  // an event replaced the controller
    AdvanceLayer(l, dt);
    if (isPendingDestroy() || !isActiveAndEnabled()) return;
  }
}

void Animator::OnEnable() {
  Bind();
  std::vector<Ref<Animator>>& list = GetSystem<AnimatorSystem>().animators;
  // A second entry would advance this animator twice a frame.
  for (const Ref<Animator>& r : list)
    if (r.get() == this) return;
  list.push_back(this);
}

void Animator::OnDisable() {
  // A disabled animator starts again from its default state and parameters.
  Rebind();
  if (System* s = detail::FindSystem(typeid(AnimatorSystem)))
    std::erase_if(static_cast<AnimatorSystem*>(s)->animators, [this](const Ref<Animator>& r) { return !r || r.get() == this; });
}

}  // namespace engine
