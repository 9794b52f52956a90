// Small components that make a scene change over time through every moving
// part of the engine: routines, invokes, random draws, templates, tweens,
// scene loads and objects that survive them. They are built into `game_demo`
// only (the executable of the headless tests' fixture scenes), never into
// the game.
#include <string>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"

namespace demo {

using engine::Vector3;

// Spins about its up axis and wanders towards a random point near where it
// started, drawing a new point every `hopSeconds`.
class DemoSpinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 90;
  float radius = 2;
  float speed = 3;
  float hopSeconds = 0.5f;
  template <class V> void Fields(V& v) {
    v("degreesPerSecond", degreesPerSecond);
    v("radius", radius);
    v("speed", speed);
    v("hopSeconds", hopSeconds);
  }

  void Start() override {
    home_ = transform()->localPosition();
    target_ = home_;
    StartRoutine("Wander", Wander());
  }
  void Update() override {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate(Vector3(0, degreesPerSecond * dt, 0));
    transform()->SetLocalPosition(engine::MoveTowards(transform()->localPosition(), target_, speed * dt));
  }

 private:
  engine::Routine Wander() {
    for (;;) {
      target_ = home_ + Vector3(engine::Random::Range(-radius, radius), 0, engine::Random::Range(-radius, radius));
      co_await engine::WaitSeconds(hopSeconds);
    }
  }
  Vector3 home_{0, 0, 0};
  Vector3 target_{0, 0, 0};
};
ENGINE_REGISTER(DemoSpinner)

// Every `interval` seconds copies a template below itself at a random spot;
// each copy lives `lifetime` seconds. Shows its counters in the dump the way
// a widget would: a text, a fill and whether it may spawn more.
class DemoSpawner : public engine::Behaviour {
 public:
  std::string templatePath = "Demo/Spark";
  float interval = 0.25f;
  float lifetime = 1;
  float spread = 3;
  int maxAlive = 3;
  template <class V> void Fields(V& v) {
    v("templatePath", templatePath);
    v("interval", interval);
    v("lifetime", lifetime);
    v("spread", spread);
    v("maxAlive", maxAlive);
  }

  void Start() override { InvokeRepeating("Spawn", [this] { Spawn(); }, interval, interval); }
  void Dump(engine::DumpFields& out) const override {
    out.text = "spawned " + std::to_string(spawned_);
    out.fill = maxAlive > 0 ? static_cast<float>(Alive()) / static_cast<float>(maxAlive) : 0.0f;
    out.interactable = Alive() < maxAlive;
  }

 private:
  int Alive() const {
    int n = 0;
    for (const engine::Transform* child : transform()->children()) n += child->gameObject()->isPendingDestroy() ? 0 : 1;
    return n;
  }
  void Spawn() {
    if (Alive() >= maxAlive) return;
    const engine::GameObject* original = engine::Resources::Load(templatePath);
    if (!original) return;  // Load has logged why
    engine::GameObject* copy = engine::Instantiate(original, transform());
    if (!copy) return;
    copy->transform()->SetLocalPosition(Vector3(engine::Random::Range(-spread, spread),
                                                engine::Random::Range(0.0f, spread),
                                                engine::Random::Range(-spread, spread)));
    engine::Destroy(copy, lifetime);
    ++spawned_;
  }
  int spawned_ = 0;
};
ENGINE_REGISTER(DemoSpawner)

// Glides between random points, `seconds` a leg.
class DemoTweener : public engine::Behaviour {
 public:
  float range = 4;
  float seconds = 0.75f;
  template <class V> void Fields(V& v) {
    v("range", range);
    v("seconds", seconds);
  }

  void Start() override { NextLeg(); }

 private:
  Vector3 RandomPoint() const {
    return Vector3(engine::Random::Range(-range, range), engine::Random::Range(-range, range), 0);
  }
  void NextLeg() {
    engine::Tween::LocalMove(transform(), RandomPoint(), seconds)
        .Ease(engine::Ease::InOutSine)
        .Link(this)
        .OnComplete([this] { NextLeg(); });
  }
};
ENGINE_REGISTER(DemoTweener)

// Loads the scene with build index `scene` after `delay` seconds.
class DemoSceneSwitch : public engine::Behaviour {
 public:
  int scene = 1;
  float delay = 1;
  template <class V> void Fields(V& v) {
    v("scene", scene);
    v("delay", delay);
  }
  void Start() override { Invoke("Switch", [this] { engine::SceneManager::Load(scene); }, delay); }
};
ENGINE_REGISTER(DemoSceneSwitch)

// Sets `target` active (or inactive) after `delay` seconds.
class DemoActivator : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  bool active = true;
  float delay = 0.5f;
  template <class V> void Fields(V& v) {
    v("target", target);
    v("active", active);
    v("delay", delay);
  }
  void Start() override {
    Invoke("Activate", [this] {
      if (target) target->SetActive(active);
    }, delay);
  }
};
ENGINE_REGISTER(DemoActivator)

// Follows the primary finger while it is down (a hundredth of its screen
// position) and counts the presses: shows that input reaches the game.
class DemoPointer : public engine::Behaviour {
 public:
  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) ++presses_;
    if (engine::Input::GetMouseButton(0)) transform()->SetLocalPosition(engine::Input::mousePosition() * 0.01f);
  }
  void Dump(engine::DumpFields& out) const override { out.text = "presses " + std::to_string(presses_); }

 private:
  int presses_ = 0;
};
ENGINE_REGISTER(DemoPointer)

// Keeps its (root) object across scene loads and shows how often the
// application went to the background and came back.
class DemoKeep : public engine::Behaviour {
 public:
  void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
  void OnApplicationPause(bool paused) override { ++(paused ? pauses_ : resumes_); }
  void Dump(engine::DumpFields& out) const override {
    out.text = "pauses " + std::to_string(pauses_) + " resumes " + std::to_string(resumes_);
  }

 private:
  int pauses_ = 0;
  int resumes_ = 0;
};
ENGINE_REGISTER(DemoKeep)

// Ends the application after `delay` seconds, as a quit button would.
class DemoQuit : public engine::Behaviour {
 public:
  float delay = 1;
  template <class V> void Fields(V& v) { v("delay", delay); }
  void Start() override { Invoke("Quit", [] { engine::Application::Quit(); }, delay); }
  // Leaves a mark in the preference store, saved on the way out as a phone's would be.
  void OnApplicationQuit() override {
    engine::Prefs::SetInt("demo.quit_heard", engine::Prefs::GetInt("demo.quit_heard") + 1);
  }
};
ENGINE_REGISTER(DemoQuit)

}  // namespace demo
