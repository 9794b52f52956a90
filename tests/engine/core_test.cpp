// Engine core: objects, handles, life cycle, scenes, templates, routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/instance.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/world.h"

using namespace engine;

namespace {

// The one log that all recorders write to, in call order, so a test can check the order between
// objects as well as within one. Take empties it, and SetUp clears what an earlier test left.
std::vector<std::string> g_events;

// RUNNER_TESTS_DIR must be defined by the build as a string. The tests rely on the scene order in
// this folder: 0 holds Plain, Keeper and Linker, 1 is Second with Other, and 2 parses but fails to
// build.
std::string FixtureAssets() { return std::string(RUNNER_TESTS_DIR) + "/engine/fixtures/assets"; }

// Writes one "label.Event" line per callback. The label is read at the moment of the call, so a
// label set after AddComponent comes too late for Awake and OnEnable, which are logged under the
// default "r".
class Recorder : public Behaviour {
 public:
  std::string label = "r";
  bool survive = false;
  // Runs after the Update line is logged, so whatever it causes appears later in the log than the
  // "Update" of its own recorder.
  std::function<void(Recorder*)> onUpdate;
  // The strings are the keys that scene and template files use, and they appear in load errors, as
  // in "components[0].label: expected a text". Renaming one breaks the fixtures.
  template <class V> void Fields(V& v) { v("label", label); v("survive", survive); }
  void Awake() override {
    g_events.push_back(label + ".Awake");
    // Done in Awake, so that the object is already marked as kept before any later scene load can
    // remove it.
    if (survive) DontDestroyOnLoad(gameObject());
  }
  void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  void Update() override {
    g_events.push_back(label + ".Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override { g_events.push_back(label + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationFocus(bool focused) override { g_events.push_back(label + (focused ? ".Focus" : ".Blur")); }
  void OnApplicationQuit() override { g_events.push_back(label + ".Quit"); }
  // Counted instead of logged: the number of fixed steps in a frame varies with the step length,
  // and extra lines would upset the exact event lists.
  void FixedUpdate() override { ++fixedSteps; }
  int fixedSteps = 0;
};
ENGINE_REGISTER(Recorder)

class Linker : public Behaviour {
 public:
  // One reference of each kind that instancing has to remap: to an object, to a component, and a
  // list of objects.
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> others;
  template <class V> void Fields(V& v) { v("target", target); v("recorder", recorder); v("others", others); }
};
ENGINE_REGISTER(Linker)

class Counter : public Behaviour {
 public:
  int ticks = 0;
  int afterWait = 0;
  // Counter sets this in Awake and never clears it, so the tests that find it empty are checking
  // the engine's handle and not code in this class.
  static Instance<Counter> _instance;
  void Awake() override { _instance = this; }
  // Waits before it counts, so a routine started between frames adds its first tick in the next
  // Step. It has no end of its own: only a stop, a deactivation or the loss of its object finishes
  // it.
  Routine Ticker() {
    for (;;) {
      co_await WaitFrame();
      ++ticks;
    }
  }
  Routine WaitThen(float s) {
    co_await WaitSeconds(s);
    ++afterWait;
  }
  // Awaits whole routines one after the other, each of which adds 1. With the final 10, a full run
  // raises afterWait by 12 after one second of game time.
  Routine Nested() {
    co_await WaitThen(0.5f);
    co_await WaitThen(0.5f);
    afterWait += 10;
  }
};
Instance<Counter> Counter::_instance;
ENGINE_REGISTER(Counter)

std::vector<std::string> Take() {
  // Swapping hands the events over and leaves the log empty, so each Take returns just what was
  // logged since the one before. A call whose result is dropped serves to discard set-up noise.
  std::vector<std::string> e;
  e.swap(g_events);
  return e;
}

// Stderr logging is switched off around each test, because several of them provoke errors on
// purpose, and is restored afterwards for the other tests in the process.
struct CoreTest : ::testing::Test {
  void SetUp() override {
    g_events.clear();
    log::SetStderr(false);
  }
  void TearDown() override { log::SetStderr(true); }
};

}  // namespace

TEST_F(CoreTest, LifeCycleOrderForAnObjectMadeInCode) {
  World w;
  GameObject* go = CreateGameObject("x");
  auto* r = go->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, before any Step; Start waits for the first frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  r->SetEnabled(false);
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
  Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destroy takes effect at the end of the frame";
  w.Step();
  // The object still gets its whole last frame before it is taken away. Start is missing from the
  // list because switching a behaviour off and on again does not repeat it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(CoreTest, ObjectsCreatedAndDestroyedDuringUpdate) {
  World w;
  auto* spawner = CreateGameObject("spawner")->AddComponent<Recorder>();
  spawner->label = "s";
  Ref<GameObject> spawned;
  // The first call spawns and the second destroys. The handle decides which, as it reads empty
  // until it is assigned.
  spawner->onUpdate = [&](Recorder* self) {
    if (!spawned) {
      GameObject* go = CreateGameObject("spawned");
      go->AddComponent<Recorder>()->label = "n";
      spawned = go;
    } else {
      Destroy(spawned.get());
      self->onUpdate = nullptr;
    }
  };
  Take();
  w.Step();  // spawns: Awake/OnEnable at once, no Start/Update this frame
  // The new recorder logs "r" here because its label becomes "n" only after AddComponent has
  // returned.
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.Start", "s.Update", "r.Awake", "r.OnEnable", "s.LateUpdate"}))
      << "a behaviour made during Update is not updated before its Start";
  w.Step();  // n starts and updates; s destroys it during its Update
  auto e = Take();
  // Start runs for newcomers ahead of all Updates, so n.Start precedes s.Update. Destroyed in
  // s.Update, n still gets its own Update and LateUpdate, since removal waits for the end of the
  // frame.
  EXPECT_EQ(e, (std::vector<std::string>{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate",
                                         "n.OnDisable", "n.OnDestroy"}));
  EXPECT_FALSE(spawned);
}

TEST_F(CoreTest, InactiveObjectAwakesWhenFirstActivated) {
  World w;
  GameObject* go = CreateGameObject("x");
  go->SetActive(false);
  // Added to an inactive object, the component stays silent: even Awake is put off until the first
  // activation, and Start until the frame after that.
  go->AddComponent<Recorder>();
  w.Step();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  go->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(CoreTest, HandlesReadEmptyAfterDestroyAndAfterSceneLoad) {
  World w({.assetsDir = FixtureAssets()});
  ASSERT_TRUE(w.LoadSceneNow(0));
  Ref<GameObject> plain = Find("Plain");
  Ref<GameObject> keeper = Find("Keeper");
  ASSERT_TRUE(plain);
  GameObject* made = CreateGameObject("made");
  Ref<GameObject> madeRef = made;
  Destroy(made);
  // Destroy only marks the object, so a handle keeps working for the rest of the frame. Code that
  // must know at once that something is going cannot learn it from the handle.
  EXPECT_TRUE(madeRef) << "still there until the end of the frame";
  w.Step();
  EXPECT_FALSE(madeRef);
  ASSERT_TRUE(SceneManager::Load(1));
  w.Step();
  EXPECT_EQ(SceneManager::ActiveScene().index, 1);
  EXPECT_FALSE(plain) << "scene objects go with their scene";
  EXPECT_TRUE(keeper) << "an object kept across loads survives";
  EXPECT_TRUE(Find("Other"));
  EXPECT_FALSE(Find("Plain"));
}

TEST_F(CoreTest, StaticInstanceBelongsToTheWorldAndEmptiesOnDestroy) {
  {
    World w;
    GameObject* go = CreateGameObject("c");
    go->AddComponent<Counter>();
    EXPECT_TRUE(Counter::_instance);
    Destroy(go);
    w.Step();
    EXPECT_FALSE(Counter::_instance);
    CreateGameObject("c2")->AddComponent<Counter>();
    EXPECT_TRUE(Counter::_instance);
  }
  // The earlier world ended with c2 still alive, so the static would still point at a dead object
  // if it did not belong to its world.
  World fresh;
  EXPECT_FALSE(Counter::_instance) << "a fresh world starts with no instances";
}

TEST_F(CoreTest, SceneFileBuildsObjectsFieldsAndReferences) {
  World w({.assetsDir = FixtureAssets()});
  ASSERT_TRUE(w.LoadSceneNow(0));
  GameObject* plain = Find("Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->transform()->position(), Vector3(1, 2, 3));
  auto* linker = Find("Linker")->GetComponent<Linker>();
  ASSERT_TRUE(linker->target);
  EXPECT_EQ(linker->target->name, "Child");
  // A reference may point at an inactive object: it is resolved although that object has not
  // awoken.
  EXPECT_FALSE(linker->target->activeInHierarchy());
  ASSERT_TRUE(linker->recorder);
  EXPECT_EQ(linker->recorder->label, "plain");
  auto e = Take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "child.Awake"), 0) << "an inactive object does not awake";
  // The template instance placed in the scene keeps the template's name.
  GameObject* pair = Find("PlacedPair");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->transform()->position(), Vector3(5, 0, 0));
  // The template's link to its child B has to lead to the B of this placed instance, not to the
  // one in the template.
  EXPECT_EQ(pair->GetComponent<Linker>()->target.get(), pair->transform()->Find("B")->gameObject());
}

TEST_F(CoreTest, InstancingNamesCopiesKeepsChildOrderAndRemapsReferences) {
  World w({.assetsDir = FixtureAssets()});
  GameObject* tpl = Resources::Load("Prefabs/Pair");
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(tpl->isTemplate());
  // Loading a template builds its objects without running any callbacks; only the copies made from
  // it awake.
  EXPECT_TRUE(Take().empty()) << "templates are dormant";
  GameObject* copy = Instantiate(tpl, Vector3(0, 0, 10), IdentityQuat());
  EXPECT_EQ(copy->name, "Pair(Clone)");
  ASSERT_EQ(copy->transform()->childCount(), 3);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "A");
  EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name, "B");
  EXPECT_EQ(copy->transform()->GetChild(2)->gameObject()->name, "C");
  // The pose passed in is the root's. B sits one unit above its root, so a root at (0, 0, 10) puts
  // it at (0, 1, 10).
  EXPECT_EQ(copy->transform()->GetChild(1)->position(), Vector3(0, 1, 10));
  auto* link = copy->GetComponent<Linker>();
  EXPECT_EQ(link->target.get(), copy->transform()->GetChild(1)->gameObject()) << "references point at the copies";
  EXPECT_EQ(link->recorder.get(), copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>());
  ASSERT_EQ(link->others.size(), 2u);
  // A reference to the root of the tree is remapped like one to a child.
  EXPECT_EQ(link->others[1].get(), copy);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // Copying a live copy: "(Clone)" again, references remapped into the new tree.
  GameObject* copy2 = Instantiate(copy);
  EXPECT_EQ(copy2->name, "Pair(Clone)(Clone)");
  EXPECT_EQ(copy2->GetComponent<Linker>()->target.get(), copy2->transform()->GetChild(1)->gameObject());
  // References outside the copied tree keep their target.
  GameObject* outside = CreateGameObject("outside");
  link->target = outside;
  // Only references into the copied tree are remapped. This one now leads outside it, so the new
  // copy shares the target with the original.
  EXPECT_EQ(Instantiate(copy)->GetComponent<Linker>()->target.get(), outside);
  // Instanced under a parent with local pose kept.
  GameObject* parent = CreateGameObject("parent");
  parent->transform()->SetPosition({100, 0, 0});
  GameObject* under = Instantiate(tpl, parent->transform());
  EXPECT_EQ(under->transform()->parent(), parent->transform());
  // The template's root is at its local origin, so under a parent at x = 100 it lands at x = 100
  // in the world.
  EXPECT_EQ(under->transform()->position(), Vector3(100, 0, 0));
}

TEST_F(CoreTest, BadFilesAreClearErrorsNamingFileAndPlace) {
  World w({.assetsDir = FixtureAssets()});
  log::StartCapture();
  EXPECT_EQ(Resources::Load("Prefabs/BadRef"), nullptr);
  EXPECT_TRUE(log::CapturedContains("BadRef.template.json: root.components[0].target: no object at path \"Nope\""));
  EXPECT_EQ(Resources::Load("Prefabs/UnknownType"), nullptr);
  EXPECT_TRUE(log::CapturedContains("unknown component type NoSuchComponent"));
  EXPECT_EQ(Resources::Load("Prefabs/Malformed"), nullptr);
  EXPECT_TRUE(log::CapturedContains("Malformed.template.json: malformed JSON"));
  EXPECT_EQ(Resources::Load("Prefabs/Missing"), nullptr);
  EXPECT_TRUE(log::CapturedContains("missing template: Prefabs/Missing"));
  EXPECT_EQ(Resources::Load("../scenes/First"), nullptr);
  EXPECT_FALSE(Resources::LoadText("../../etc/passwd"));
  EXPECT_TRUE(log::CapturedContains("resource path refused: ../../etc/passwd"));
  // An absolute path, a climb hidden behind a valid folder, an empty segment and a backslash are
  // all turned down, so resource names have to be plain relative paths with forward slashes.
  for (const char* outside : {"/etc/passwd", "Prefabs/../../scenes/First", "Prefabs//Pair", "a\\b"})
    EXPECT_FALSE(Resources::LoadText(outside)) << outside;
  EXPECT_FALSE(Resources::LoadText("Texts/Nothing"));
  EXPECT_TRUE(log::CapturedContains("missing resource: Texts/Nothing")) << "a missing text names its path";
  EXPECT_FALSE(w.LoadSceneNow(2));
  EXPECT_TRUE(log::CapturedContains("Broken.json: objects[0].components[0].label: expected a text"));
  EXPECT_FALSE(w.LoadSceneNow(7));
  log::StopCapture();
}

// A scene file that parses but fails to build must not cost the scene that
// is running: every way of loading it leaves the current scene in place.
TEST_F(CoreTest, ASceneThatFailsToBuildLeavesTheCurrentScene) {
  World w({.assetsDir = FixtureAssets()});
  ASSERT_TRUE(w.LoadSceneNow(0));
  log::StartCapture();
  EXPECT_FALSE(w.LoadSceneNow(2));
  EXPECT_EQ(SceneManager::ActiveScene().index, 0);
  EXPECT_TRUE(Find("Plain")) << "the running scene's objects are still there";

  // Load accepts the request, since the index exists; the build fails only later, inside Step. A
  // true result therefore does not mean that the scene will appear.
  ASSERT_TRUE(Scenes().Load(2));
  w.Step();
  EXPECT_EQ(SceneManager::ActiveScene().index, 0);
  EXPECT_TRUE(Find("Plain"));

  AsyncLoad a = Scenes().LoadAsync(2, true);
  // The loop ends on success, on an error or after 20 frames, so a load that never settles fails
  // the checks below instead of hanging the test.
  for (int i = 0; i < 20 && !a.isDone() && a.error().empty(); ++i) w.Step();
  EXPECT_FALSE(a.isDone()) << "a load that failed is not done";
  EXPECT_FALSE(a.error().empty());
  EXPECT_EQ(SceneManager::ActiveScene().index, 0);
  EXPECT_TRUE(Find("Plain"));
  EXPECT_TRUE(log::CapturedContains("Broken.json: objects[0].components[0].label: expected a text"));
  log::StopCapture();

  ASSERT_TRUE(w.LoadSceneNow(1)) << "a good scene still loads afterwards";
  EXPECT_EQ(SceneManager::ActiveScene().index, 1);
  EXPECT_FALSE(Find("Plain"));
}

TEST_F(CoreTest, RoutinesWaitStopByNameAndWithDeactivation) {
  World w;
  GameObject* go = CreateGameObject("c");
  auto* c = go->AddComponent<Counter>();
  c->StartRoutine("tick", c->Ticker());
  c->StartRoutine("wait", c->WaitThen(1.0f));
  // At 1/60 s a frame, 59 frames are just short of the one-second wait and the 60th completes it.
  for (int i = 0; i < 59; ++i) w.Step();
  EXPECT_EQ(c->ticks, 59);
  EXPECT_EQ(c->afterWait, 0);
  w.Step();
  EXPECT_EQ(c->afterWait, 1) << "one second of 1/60 s frames";
  c->StopRoutine("tick");
  w.Step();
  // The count stays at 60: a stopped routine is not resumed even once more in the next frame.
  EXPECT_EQ(c->ticks, 60);
  c->StartRoutine("tick", c->Ticker());
  w.Step();
  EXPECT_EQ(c->ticks, 61);
  go->SetActive(false);
  // Off and on within the same frame is enough to end the routines, and activating the object
  // again does not restart them.
  go->SetActive(true);
  w.Step();
  EXPECT_EQ(c->ticks, 61) << "deactivation stops routines";
  c->StartRoutine("nested", c->Nested());
  // Two waits of half a second take 60 frames, and one more is allowed for the hand-over between
  // them. afterWait goes from 1 to 1 + 1 + 1 + 10 = 13.
  for (int i = 0; i < 61; ++i) w.Step();
  EXPECT_EQ(c->afterWait, 13);
}

TEST_F(CoreTest, RoutinesStopWhenTheirObjectIsDestroyedAndRespectTimeScale) {
  World w;
  GameObject* go = CreateGameObject("c");
  auto* c = go->AddComponent<Counter>();
  RoutineHandle h = c->StartRoutine("wait", c->WaitThen(0.5f));
  EXPECT_TRUE(h.running());
  Time::SetTimeScale(0);
  // Sixty frames would be a full second at normal speed, twice the wait, so a routine still
  // running shows that game time stood still.
  for (int i = 0; i < 60; ++i) w.Step();
  EXPECT_TRUE(h.running()) << "game-time waits stand still at time scale 0";
  Time::SetTimeScale(1);
  Destroy(go);
  w.Step();
  EXPECT_FALSE(h.running());
}

TEST_F(CoreTest, HeldAsyncLoadStopsAtExactly09) {
  World w({.assetsDir = FixtureAssets()});
  ASSERT_TRUE(w.LoadSceneNow(1));
  // The false holds back activation: the scene loads but may not replace the current one until
  // SetAllowSceneActivation(true).
  AsyncLoad load = SceneManager::LoadAsync(0, false);
  float last = -1;
  for (int i = 0; i < 20; ++i) {
    w.Step();
    EXPECT_GE(load.progress(), last);
    last = load.progress();
  }
  EXPECT_EQ(load.progress(), 0.9f);
  // The equality is exact on purpose. In float, 0.9f + 0.1f rounds to 1.0f, so a caller that adds
  // the last tenth itself can compare the sum with 1.
  EXPECT_EQ(load.progress() + 0.1f, 1.0f);
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(SceneManager::ActiveScene().index, 1) << "a held load never activates";
  load.SetAllowSceneActivation(true);
  w.Step();
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(load.progress(), 1.0f);
  EXPECT_EQ(SceneManager::ActiveScene().index, 0);
  EXPECT_TRUE(Find("Plain"));
}

// Methods maps the names that a message may call to member functions. A method left out of it has
// no name for PostMessage to find.
struct Receiver : Behaviour {
  std::vector<std::string> got;
  void OnText(const std::string& s) { got.push_back(s); }
  template <class V> static void Methods(V& v) { v("OnText", &Receiver::OnText); }
};

TEST_F(CoreTest, MessagesReachNamedObjectsOnTheNextFrame) {
  World w;
  auto* r = CreateGameObject("Bridge")->AddComponent<Receiver>();
  // The message is queued and delivered by the next Step. The target is looked up by name at that
  // point, which is why a missing object is reported only after Step below.
  PostMessage("Bridge", "OnText", "hello");
  EXPECT_TRUE(r->got.empty());
  w.Step();
  EXPECT_EQ(r->got, std::vector<std::string>{"hello"});
  log::StartCapture();
  PostMessage("Nobody", "OnText", "x");
  w.Step();
  EXPECT_TRUE(log::CapturedContains("missing object: Nobody"));
  log::StopCapture();
}

TEST_F(CoreTest, RandomRangesFollowTheEngineConventions) {
  World w({.seed = 42});
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // The whole-number range leaves out its upper bound, giving 0, 1 or 2 here, while the float
    // range may return it. Over 2000 draws, missing either end by chance is out of the question.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives back its bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  World a({.seed = 7});
  int x1 = Random::Range(0, 1000000);
  // Both worlds use seed 7, and the draw after this line comes from the new world's generator. A
  // generator shared between worlds would have moved on after x1.
  World b({.seed = 7});
  EXPECT_EQ(Random::Range(0, 1000000), x1) << "same seed, same draws";
}

TEST_F(CoreTest, TransformsParentAndRotate) {
  World w;
  Transform* p = CreateGameObject("p")->transform();
  Transform* c = CreateGameObject("c")->transform();
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  c->SetPosition({10, 0, 5});
  // With true the world pose is kept and the local one worked out. The child is 5 along world +Z
  // from a parent turned 90 about Y, whose right is world -Z, so its local position is (-5, 0, 0).
  c->SetParent(p, true);
  EXPECT_NEAR(glm::distance(c->position(), Vector3(10, 0, 5)), 0.0f, 1e-5f) << "world pose kept";
  EXPECT_NEAR(glm::distance(c->localPosition(), Vector3(-5, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(p->forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f) << "Y 90 turns forward to +X";
  Vector3 e = ToEuler(Euler(30, 60, 10));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 60, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  Transform* d = CreateGameObject("d")->transform();
  // A new child goes to the end of the list, after c, hence index 1.
  d->SetParent(p, false);
  EXPECT_EQ(d->GetSiblingIndex(), 1);
  d->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), d);
  EXPECT_EQ(p->Find("c"), c);
}

TEST_F(CoreTest, ApplicationEventsReachActiveBehavioursAndQuitIsHeardOnce) {
  World w;
  CreateGameObject("a")->AddComponent<Recorder>()->label = "a";
  GameObject* off = CreateGameObject("b");
  off->AddComponent<Recorder>()->label = "b";
  // The object was active when its recorder was added, so that recorder has awoken and is left out
  // of the events below only because the object is off now.
  off->SetActive(false);
  Take();
  w.SetPaused(true);
  w.SetPaused(true);  // no change, no call
  EXPECT_TRUE(Application::isPaused());
  w.SetPaused(false);
  w.SetFocus(false);
  w.SetFocus(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Pause", "a.Resume", "a.Blur", "a.Focus"}));
  // The game asks to quit (a quit button); the app then ends the run and the
  // behaviours hear it, once.
  Application::Quit();
  EXPECT_TRUE(w.quitRequested());
  EXPECT_TRUE(Take().empty()) << "the quit is heard when the run ends";
  w.Quit();
  // The second call must add nothing, so behaviours can do their final work in OnApplicationQuit
  // without guarding against a repeat.
  w.Quit();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Quit"}));
}

TEST_F(CoreTest, RoutineWaitsOfEveryKindAndStopAll) {
  World w;
  GameObject* go = CreateGameObject("c");
  auto* c = go->AddComponent<Recorder>();
  c->label = "c";
  std::vector<std::string> seen;
  bool flag = false;
  // These coroutine lambdas read their captures through the closure object, which the coroutine
  // does not copy. Each closure is therefore a named local that outlives its routines; a temporary
  // one would leave them with dangling captures.
  auto realtime = [&]() -> Routine {
    co_await WaitRealtime(0.5f);
    seen.push_back("realtime");
  };
  auto until = [&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    seen.push_back("until");
  };
  auto endOfFrame = [&]() -> Routine {
    co_await WaitEndOfFrame();
    g_events.push_back("endOfFrame");
  };
  w.Step();
  Take();
  Time::SetTimeScale(0);
  c->StartRoutine("rt", realtime());
  c->StartRoutine("until", until());
  // 29 frames are about 0.483 s, under the half second asked for, and the 30th completes it. The
  // wait follows the world's frames, unscaled, and not the wall clock.
  for (int i = 0; i < 29; ++i) w.Step();
  EXPECT_TRUE(seen.empty());
  w.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"realtime"}) << "real time runs on at time scale 0";
  flag = true;
  w.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"realtime", "until"}));
  Time::SetTimeScale(1);
  Take();
  c->StartRoutine("eof", endOfFrame());
  w.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Update", "c.LateUpdate", "endOfFrame"}))
      << "the end of the frame comes after LateUpdate";
  // StopAllRoutines ends every routine of the behaviour, waiting or not.
  flag = false;
  RoutineHandle a = c->StartRoutine("until", until());
  RoutineHandle b = c->StartRoutine("rt", realtime());
  c->StopAllRoutines();
  EXPECT_FALSE(a.running());
  EXPECT_FALSE(b.running());
  flag = true;
  // 40 frames are about 0.67 s, longer than the real-time wait, and the flag is set as well, so
  // either routine would have added to seen if it had survived.
  for (int i = 0; i < 40; ++i) w.Step();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CoreTest, InvokesRepeatUntilCancelledAndFixedStepsFollowGameTime) {
  World w;
  GameObject* go = CreateGameObject("c");
  auto* c = go->AddComponent<Recorder>();
  int once = 0, repeats = 0;
  c->Invoke("once", [&] { ++once; }, 0.25f);
  c->InvokeRepeating("tick", [&] { ++repeats; }, 0.5f, 0.25f);
  EXPECT_TRUE(c->IsInvoking("tick"));
  // The fourth tick would fall at 1.25 s. Three frames beyond one second leave room for rounding
  // without coming near it.
  for (int i = 0; i < 63; ++i) w.Step();  // 1.05 s: ticks at 0.5, 0.75 and 1.0
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 3);
  EXPECT_FALSE(c->IsInvoking("once"));
  c->CancelInvoke("tick");
  EXPECT_FALSE(c->IsInvoking("tick"));
  // Another second would have brought four more ticks, from 1.25 to 2.0 s, had the cancel not
  // worked.
  for (int i = 0; i < 60; ++i) w.Step();
  EXPECT_EQ(repeats, 3);
  // Fixed steps: 0.02 s each, caught up with 1/60 s frames (50 a second).
  Time::SetFixedDeltaTime(0.02f);
  const int before = c->fixedSteps;
  for (int i = 0; i < 60; ++i) w.Step();
  // One second of frames holds 1 / 0.02 = 50 steps. Frame and step lengths do not divide evenly,
  // so a leftover part of a step can move the count by one.
  EXPECT_NEAR(c->fixedSteps - before, 50, 1);
  Time::SetTimeScale(0);
  const int frozen = c->fixedSteps;
  for (int i = 0; i < 30; ++i) w.Step();
  EXPECT_EQ(c->fixedSteps, frozen) << "no fixed steps while game time stands still";
}

TEST_F(CoreTest, FindByTagRemoveComponentsAndLoadSceneByName) {
  World w({.assetsDir = FixtureAssets()});
  ASSERT_TRUE(w.LoadSceneNow(0));
  GameObject* a = CreateGameObject("a");
  GameObject* b = CreateGameObject("b");
  GameObject* hidden = CreateGameObject("hidden");
  a->tag = b->tag = hidden->tag = "Enemy";
  hidden->SetActive(false);
  EXPECT_EQ(FindWithTag("Enemy"), a);
  EXPECT_EQ(FindWithTag("Nobody"), nullptr);
  std::vector<GameObject*> enemies;
  FindGameObjectsWithTag("Enemy", enemies);
  EXPECT_EQ(enemies, (std::vector<GameObject*>{a, b})) << "active ones only, in order";
  // A component removed at run time goes at the end of the frame; the object stays.
  auto* r = a->AddComponent<Recorder>();
  r->label = "gone";
  Ref<Recorder> ref = r;
  w.Step();
  Take();
  Destroy(r);
  // Lookups skip the component as soon as it is marked, although OnDisable and OnDestroy come only
  // in the next Step.
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr) << "a component on its way out is not found";
  w.Step();
  auto e = Take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "gone.OnDisable"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "gone.OnDestroy"), 1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Find("a"));
  // Scenes load by name too; an unknown name is refused.
  log::StartCapture();
  EXPECT_FALSE(SceneManager::Load("Nowhere"));
  log::StopCapture();
  ASSERT_TRUE(SceneManager::Load("Second"));
  w.Step();
  EXPECT_EQ(SceneManager::ActiveScene().index, 1);
  EXPECT_EQ(SceneManager::ActiveScene().name, "Second");
}

TEST_F(CoreTest, LookAtRotateAroundAndMoveTowards) {
  World w;
  Transform* t = CreateGameObject("t")->transform();
  t->SetPosition({1, 0, 1});
  // From (1, 0, 1) this target is straight along +Z. It is the direction to the point that counts,
  // not the point's own coordinates.
  t->LookAt(Vector3(1, 0, 11));
  EXPECT_NEAR(glm::distance(t->forward(), Vector3(0, 0, 1)), 0.0f, 1e-5f);
  t->LookAt(Vector3(6, 0, 1));
  EXPECT_NEAR(glm::distance(t->forward(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(t->up(), Vector3(0, 1, 0)), 0.0f, 1e-5f);
  // A quarter turn about +Y through the origin: (1,0,1) goes to (1,0,-1), and the object turns with it.
  t->RotateAround(Vector3(0, 0, 0), Vector3(0, 1, 0), 90);
  EXPECT_NEAR(glm::distance(t->position(), Vector3(1, 0, -1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(t->forward(), Vector3(0, 0, -1)), 0.0f, 1e-5f);
  EXPECT_EQ(MoveTowards(Vector3(0, 0, 0), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  EXPECT_EQ(MoveTowards(Vector3(0, 0, 0), Vector3(1, 0, 0), 3), Vector3(1, 0, 0)) << "never past the target";
  // The step is a size without a sign: the value moves down from 2 to 1.5 because the target is
  // lower.
  EXPECT_EQ(MoveTowards(2.0f, -1.0f, 0.5f), 1.5f);
}

namespace {
// Declares its frame callback where the registry cannot name it.
class HiddenUpdate : public Behaviour {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};
}  // namespace

TEST_F(CoreTest, FrameLoopsSkipSwitchedOffBehavioursAndTypesWithoutFrameCallbacks) {
  EXPECT_TRUE(TypeOf<Recorder>()->frameCallbacks);
  EXPECT_FALSE(TypeOf<Counter>()->frameCallbacks);  // routines only
  EXPECT_FALSE(TypeOf<Linker>()->frameCallbacks);
  EXPECT_TRUE(TypeOf<HiddenUpdate>()->frameCallbacks) << "an override the registry cannot see counts as one";

  World w;
  // Many switched-off copies around one live behaviour; each switch is heard.
  GameObject* live = CreateGameObject("live");
  auto* r = live->AddComponent<Recorder>();
  r->label = "x";
  auto* hidden = live->AddComponent<HiddenUpdate>();
  // Each copy is awake and enabled before it is switched off, so the frame loop has to drop
  // behaviours that it already knew, not merely ignore ones that were never on.
  for (int i = 0; i < 100; ++i) {
    GameObject* off = CreateGameObject("off");
    off->AddComponent<Recorder>()->label = "off";
    off->SetActive(false);
  }
  w.Step();
  Take();
  // Counts only x's updates and empties the log, so each call covers the frames since the last
  // one.
  auto updates = [] {
    auto e = Take();
    return std::count(e.begin(), e.end(), "x.Update");
  };
  w.Step();
  EXPECT_EQ(updates(), 1);
  EXPECT_EQ(hidden->updates, 2);
  r->SetEnabled(false);
  w.Step();
  EXPECT_EQ(updates(), 0);
  r->SetEnabled(true);
  live->SetActive(false);
  w.Step();
  EXPECT_EQ(updates(), 0);
  live->SetActive(true);
  w.Step();
  EXPECT_EQ(updates(), 1);
  // Destroying others (the list compacts) keeps the live one's place.
  std::vector<GameObject*> all;
  AllObjects(all);
  for (GameObject* go : all)
    if (go->name == "off") Destroy(go);
  // This frame removes the 100 destroyed objects at its end; the one checked below is the first to
  // run on the shortened list.
  w.Step();
  Take();
  w.Step();
  EXPECT_EQ(updates(), 1);
  // Seven frames have run by now. Switching off the recorder alone did not affect this second
  // component on the same object, so it missed only the frame with the object inactive.
  EXPECT_EQ(hidden->updates, 6);  // every frame but the one its object was off
}

TEST_F(CoreTest, RoutineHandlesStayRightAcrossEndedAndReusedRoutines) {
  World w;
  auto* c = CreateGameObject("c")->AddComponent<Counter>();
  std::vector<RoutineHandle> first;
  // Waits of 0.1 to 0.4 s, five of each, so entries are freed at different times. All share the
  // name "w": starting a routine does not replace a running one of the same name.
  for (int i = 0; i < 20; ++i) first.push_back(c->StartRoutine("w", c->WaitThen(0.1f * static_cast<float>(i % 4 + 1))));
  RoutineHandle ticker = c->StartRoutine("t", c->Ticker());
  for (int i = 0; i < 40; ++i) w.Step();  // every wait has ended; their entries are reused below
  EXPECT_EQ(c->afterWait, 20);
  for (const RoutineHandle& h : first) EXPECT_FALSE(h.running());
  std::vector<RoutineHandle> second;
  for (int i = 0; i < 20; ++i) second.push_back(c->StartRoutine("w", c->WaitThen(1.0f)));
  for (const RoutineHandle& h : first) EXPECT_FALSE(h.running()) << "an old handle never names a reused entry";
  for (const RoutineHandle& h : second) EXPECT_TRUE(h.running());
  EXPECT_TRUE(ticker.running());
  // Stopping by handle ends that one routine, although nineteen others have the same name.
  c->StopRoutine(second[7]);
  w.Step();
  EXPECT_FALSE(second[7].running());
  EXPECT_TRUE(second[8].running());
  const int ticks = c->ticks;
  w.Step();
  EXPECT_EQ(c->ticks, ticks + 1);
  for (int i = 0; i < 70; ++i) w.Step();
  // The first 20 waits have all counted, and of the second 20 the stopped one has not. In all, 72
  // frames have passed since these began, more than the 60 they need.
  EXPECT_EQ(c->afterWait, 20 + 19);
}
