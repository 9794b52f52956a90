// Scenes, templates, resources and instancing.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "serialize.h"
#include "world_impl.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

// ---- raw building blocks -------------------------------------------------------

GameObject* WorldImpl::NewObject(const std::string& name, bool isTemplate) {
  // The new object is in no list yet: the caller links it with AttachChild or adds it to
  // sceneRoots, then calls Finish. isTemplate_ must be set before AttachDormant, which reads it.
  auto* go = new GameObject();
  go->name = name;
  go->isTemplate_ = isTemplate;
  AttachDormant(go, new Transform(), TypeOf<Transform>());
  return go;
}

// Links the two transforms and nothing more: no waking, no change of pose, no removal from an
// earlier parent or from sceneRoots. It therefore suits objects that have just been made.
void WorldImpl::AttachChild(GameObject* parent, GameObject* child) {
  child->transform_->parent_ = parent->transform_;
  parent->transform_->children_.push_back(child->transform_);
  child->surviveLoad_ = parent->surviveLoad_;
}

void WorldImpl::AttachDormant(GameObject* go, Component* c, const ComponentType* type) {
  c->gameObject_ = go;
  c->type_ = type;
  if (auto* t = dynamic_cast<Transform*>(c)) go->transform_ = t;
  go->components_.push_back(c);
  // Owner and type are filled in before the behaviour is registered. Behaviours of templates are
  // not registered here, as a template only serves as a source for copies.
  if (!go->isTemplate_ && c->isBehaviour()) CurrentImpl().RegisterBehaviour(static_cast<Behaviour*>(c));
}

// Wakes a tree once it is fully built and linked. A root without a parent counts as having an
// active one; under an inactive parent, or when switched off itself, the tree stays dormant.
void WorldImpl::Finish(GameObject* root) {
  if (root->isTemplate_) return;
  WorldImpl& w = CurrentImpl();
  Transform* p = root->transform_->parent_;
  bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
  if (parentActive && root->activeSelf_) w.ActivateTree(root);
}

void WorldImpl::Discard(GameObject* root) { CurrentImpl().DeleteTree(root); }

// ---- files ---------------------------------------------------------------------

namespace {

// Reads in binary mode so the text arrives byte for byte. When the file cannot be opened, out is
// left as it was.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Reports both an unreadable file and malformed JSON through error, with the path in front, and
// leaves the logging to the caller.
bool ParseJsonFile(const fs::path& p, json& out, std::string& error) {
  std::string text;
  if (!ReadFile(p, text)) {
    error = p.string() + ": cannot read the file";
    return false;
  }
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    error = p.string() + ": malformed JSON: " + e.what();
    return false;
  }
  return true;
}

fs::path ScenesDir() { return fs::path(CurrentImpl().options.assetsDir) / "scenes"; }

}  // namespace

namespace {

// The project's layer names (number -> name) and the layer pairs that never
// collide, from build.json. Nothing is applied unless the whole file is good.
// The built-in layers keep their names; a name names one layer only.
bool ReadLayerTable(const json& j, const std::string& file, std::string& error) {
  // Returns false so that each check can report and leave in one statement.
  auto fail = [&](const std::string& place, const std::string& what) {
    error = file + ": " + place + ": " + what;
    return false;
  };
  if (!j.contains("layers") && !j.contains("ignoreLayerCollisions")) return true;
  std::array<std::string, kLayerCount> names;
  for (int i = 0; i < kLayerCount; ++i) names[static_cast<size_t>(i)] = LayerMask::LayerToName(i);
  // The names in force before this file is applied. A slot that already has one may be repeated in
  // the file but not renamed.
  const std::array<std::string, kLayerCount> builtIn = names;
  bool changed = false;
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_object()) return fail("layers", "expected {\"number\": \"name\"}");
    for (auto l = it->begin(); l != it->end(); ++l) {
      const std::string place = "layers.\"" + l.key() + "\"";
      const std::string& key = l.key();
      // Checking for one or two digits first means std::stoi can neither throw nor overflow;
      // everything else becomes -1 and is refused below.
      const bool digits = !key.empty() && key.size() <= 2 &&
                          std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
      const int layer = digits ? std::stoi(key) : -1;
      // A leading zero is refused, so "7" is the only spelling of layer 7 and "07" cannot name it
      // a second time.
      if (layer < 0 || layer >= kLayerCount || (key.size() == 2 && key[0] == '0'))
        return fail(place, "expected a layer number 0.." + std::to_string(kLayerCount - 1));
      if (!l.value().is_string() || l.value().get<std::string>().empty())
        return fail(place, "expected a layer name");
      const std::string name = l.value().get<std::string>();
      std::string& slot = names[static_cast<size_t>(layer)];
      if (!builtIn[static_cast<size_t>(layer)].empty() && builtIn[static_cast<size_t>(layer)] != name)
        return fail(place, "layer " + key + " is the built-in \"" + slot + "\"");
      slot = name;
      changed = true;
    }
    // Compares all pairs only after every name is in, so a clash is found whatever the order in
    // the file, including one with a built-in name. Unnamed layers are skipped, as they all share
    // the empty name.
    for (int a = 0; a < kLayerCount; ++a)
      for (int b = a + 1; b < kLayerCount; ++b)
        if (!names[static_cast<size_t>(a)].empty() && names[static_cast<size_t>(a)] == names[static_cast<size_t>(b)])
          return fail("layers", "\"" + names[static_cast<size_t>(a)] + "\" names layers " + std::to_string(a) +
                                    " and " + std::to_string(b));
  }
  // Pairs are collected as layer numbers and applied at the end, so an error in a late pair leaves
  // the collision table untouched.
  std::vector<std::pair<int, int>> ignored;
  if (auto it = j.find("ignoreLayerCollisions"); it != j.end()) {
    if (!it->is_array()) return fail("ignoreLayerCollisions", "expected a list of [name, name] pairs");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& pair = (*it)[i];
      const std::string place = "ignoreLayerCollisions[" + std::to_string(i) + "]";
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return fail(place, "expected [name, name]");
      int layers[2];
      for (int k = 0; k < 2; ++k) {
        const std::string name = pair[static_cast<size_t>(k)].get<std::string>();
        // Searches the merged table, so pairs may use names that this same file introduces.
        auto found = std::find(names.begin(), names.end(), name);
        // The empty name needs its own test because it would match the first unnamed layer.
        if (name.empty() || found == names.end()) return fail(place, "no layer called \"" + name + "\"");
        layers[k] = static_cast<int>(found - names.begin());
      }
      ignored.emplace_back(layers[0], layers[1]);
    }
  }
  // All checks have passed; from here on the shared layer state is written, and only for names
  // that differ.
  if (changed)
    for (int i = 0; i < kLayerCount; ++i)
      if (names[static_cast<size_t>(i)] != builtIn[static_cast<size_t>(i)])
        LayerMask::SetLayerName(i, names[static_cast<size_t>(i)]);
  for (const auto& [a, b] : ignored) Physics::IgnoreLayerCollision(a, b);
  return true;
}

}  // namespace

// Reads build.json once. Only success is remembered, so after a failure the next call reads the
// file and logs the error again.
bool WorldImpl::LoadBuildOrder() {
  if (buildLoaded) return true;
  json j;
  std::string error;
  const std::string file = (ScenesDir() / "build.json").string();
  if (!ParseJsonFile(file, j, error)) {
    log::Error(error);
    return false;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    log::Error(file + ": expected {\"scenes\": [names]}");
    return false;
  }
  // Unknown keys are errors, so a misspelt "layers" is reported instead of being silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scenes" && it.key() != "layers" && it.key() != "ignoreLayerCollisions") {
      log::Error(file + ": " + it.key() + ": unknown key (expected scenes, layers, ignoreLayerCollisions)");
      return false;
    }
  std::vector<std::string> order;
  for (const auto& s : j["scenes"]) {
    if (!s.is_string()) {
      log::Error(file + ": scene names must be texts");
      return false;
    }
    order.push_back(s.get<std::string>());
  }
  // Comes last because it changes layer state outside this object: nothing after it can fail, so a
  // refused file leaves neither names nor order behind.
  if (!ReadLayerTable(j, file, error)) {
    log::Error(error);
    return false;
  }
  buildOrder = std::move(order);
  buildLoaded = true;
  return true;
}

void WorldImpl::UnloadScene() {
  // Systems are told first, while the scene's objects still exist and can be let go of.
  for (size_t i = 0; i < systems.size(); ++i) systems[i].second->SceneUnloading();
  // Works on a copy, so destroying a root cannot disturb the list being walked.
  std::vector<GameObject*> roots = sceneRoots;
  for (GameObject* r : roots) DestroyNow(r);
  sceneRoots.clear();
  // Destroy requests for objects that are now gone are dropped with them.
  destroyQueue.clear();
  destroyComponentQueue.clear();
  // Behaviours that outlive the scene keep their place in the start queue; references to destroyed
  // ones are dropped.
  std::vector<Ref<Behaviour>> starts;
  for (auto& r : startQueue)
    if (r) starts.push_back(r);
  startQueue.swap(starts);
  // Has an effect only when no routine is on the stack; otherwise the stopped entries wait for a
  // later Compact.
  routines.Compact();
  CompactBehaviours();
}

// parsedScene must point to a nlohmann json value that lives through the call; null makes the
// method read the scene file itself. False means the current scene is still in place.
bool WorldImpl::ActivateScene(int index, const void* parsedScene) {
  if (!LoadBuildOrder()) return false;
  if (index < 0 || index >= static_cast<int>(buildOrder.size())) {
    log::Error("no scene with build index " + std::to_string(index));
    return false;
  }
  json local;
  const json* scene = static_cast<const json*>(parsedScene);
  fs::path file = ScenesDir() / (buildOrder[static_cast<size_t>(index)] + ".json");
  if (!scene) {
    std::string error;
    if (!ParseJsonFile(file, local, error)) {
      log::Error(error);
      return false;
    }
    scene = &local;
  }
  if (!scene->is_object() || !scene->contains("objects")) {
    log::Error(file.string() + ": expected {\"name\": ..., \"objects\": [...]}");
    return false;
  }
  // The new scene is built (dormant: nothing wakes before Finish) before the
  // current one goes, so a file that fails to build leaves the current scene.
  std::vector<GameObject*> roots;
  std::string error;
  if (!BuildObjects((*scene)["objects"], file.string(), "objects", false, true, roots, error)) {
    log::Error(error);
    return false;
  }
  UnloadScene();
  // Set before any object wakes, so that waking code asking for the active scene gets the new one.
  activeScene.index = index;
  activeScene.name = buildOrder[static_cast<size_t>(index)];
  // The new roots join the list only after UnloadScene, which destroys everything in it. All are
  // listed before the first one wakes.
  for (GameObject* r : roots) sceneRoots.push_back(r);
  for (GameObject* r : roots)
    if (!r->pendingDestroy_) Finish(r);
  for (size_t i = 0; i < systems.size(); ++i) systems[i].second->SceneLoaded();
  return true;
}

// Moves each load on by one step per call, which spreads the work: first the scene file is parsed,
// then one template is loaded per call. With 3 templates there are 4 steps, and progress goes
// 0.225, 0.45, 0.675, 0.9.
void WorldImpl::AdvanceAsyncLoads() {
  for (size_t i = 0; i < asyncLoads.size(); ++i) {
    auto a = asyncLoads[i];
    if (a->done || a->failed) continue;
    if (a->stepsDone == 0) {
      auto parsed = std::make_shared<json>();
      std::string error;
      fs::path file = ScenesDir() / (buildOrder[static_cast<size_t>(a->index)] + ".json");
      if (!ParseJsonFile(file, *parsed, error)) {
        log::Error(error);
        a->failed = true;
        a->error = error;
        continue;
      }
      if (parsed->is_object() && parsed->contains("objects")) CollectTemplates((*parsed)["objects"], a->templates);
      a->parsed = parsed;
      // One step for the file itself, so a scene without templates is ready after its first call.
      a->stepsTotal = 1 + static_cast<int>(a->templates.size());
      a->stepsDone = 1;
    } else if (a->stepsDone < a->stepsTotal) {
      // The result is not needed here: Load keeps the template in the world's cache for later use.
      // A template that fails is logged but does not fail the scene load.
      Resources::Load(a->templates[static_cast<size_t>(a->stepsDone - 1)]);
      ++a->stepsDone;
    }
    if (a->stepsDone >= a->stepsTotal) {
      a->progress = 0.9f;
      // One load at a time can be up for activation. Others stay in the list at 0.9 and try again
      // on the next call.
      if (a->allowActivation && !activatingAsync) activatingAsync = a;
    } else {
      a->progress = 0.9f * static_cast<float>(a->stepsDone) / static_cast<float>(a->stepsTotal);
    }
  }
  // Removing a load here does not invalidate the caller's AsyncLoad, which shares the state and
  // can still read its error.
  std::erase_if(asyncLoads, [](const auto& a) { return a->failed || a->done || a.get() == nullptr; });
}

// ---- SceneManager --------------------------------------------------------------

bool SceneManager::Load(int buildIndex) {
  WorldImpl& w = CurrentImpl();
  if (!w.LoadBuildOrder()) return false;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(w.buildOrder.size())) {
    log::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // Only notes the request; the scene is not switched inside this call. A second Load before the
  // note is taken up replaces the first.
  w.pendingLoad = buildIndex;
  return true;
}

bool SceneManager::Load(const std::string& name) {
  WorldImpl& w = CurrentImpl();
  if (!w.LoadBuildOrder()) return false;
  auto it = std::find(w.buildOrder.begin(), w.buildOrder.end(), name);
  if (it == w.buildOrder.end()) {
    log::Error("no scene called " + name + " in the build order");
    return false;
  }
  return Load(static_cast<int>(it - w.buildOrder.begin()));
}

AsyncLoad SceneManager::LoadAsync(int buildIndex, bool allow) {
  WorldImpl& w = CurrentImpl();
  auto a = std::make_shared<AsyncLoadState>();
  a->index = buildIndex;
  a->allowActivation = allow;
  // A bad index still gives a usable handle, marked failed and carrying the message, but it is not
  // queued.
  if (!w.LoadBuildOrder() || buildIndex < 0 || buildIndex >= static_cast<int>(w.buildOrder.size())) {
    a->failed = true;
    a->error = "no scene with build index " + std::to_string(buildIndex);
    log::Error(a->error);
    return AsyncLoad(a);
  }
  w.asyncLoads.push_back(a);
  return AsyncLoad(a);
}

SceneInfo SceneManager::ActiveScene() { return CurrentImpl().activeScene; }

int SceneManager::sceneCountInBuildSettings() {
  WorldImpl& w = CurrentImpl();
  // The result is ignored on purpose: if the build order cannot be read the list is empty and the
  // count is 0.
  w.LoadBuildOrder();
  return static_cast<int>(w.buildOrder.size());
}

std::string SceneManager::NameOf(int i) {
  WorldImpl& w = CurrentImpl();
  w.LoadBuildOrder();
  // An index outside the build order gives an empty text, without a log entry.
  return i >= 0 && i < static_cast<int>(w.buildOrder.size()) ? w.buildOrder[static_cast<size_t>(i)] : std::string();
}

float AsyncLoad::progress() const { return s_ ? s_->progress : 0.0f; }
bool AsyncLoad::isDone() const { return s_ && s_->done; }
bool AsyncLoad::allowSceneActivation() const { return s_ && s_->allowActivation; }
void AsyncLoad::SetAllowSceneActivation(bool allow) {
  if (!s_) return;
  s_->allowActivation = allow;
  // A load that has finished its steps is put up for activation at once, without waiting for
  // AdvanceAsyncLoads. parsed is null until the file has been read, which tells a finished load
  // from one that has not begun.
  if (allow && !s_->done && !s_->failed && s_->stepsDone >= s_->stepsTotal && s_->parsed) {
    WorldImpl& w = CurrentImpl();
    if (!w.activatingAsync) w.activatingAsync = s_;
  }
}
const std::string& AsyncLoad::error() const {
  // Static, so the returned reference stays valid for a handle without state.
  static const std::string none;
  return s_ ? s_->error : none;
}

// ---- resources -----------------------------------------------------------------

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
    return false;
  size_t start = 0;
  // Looks at each part between slashes. "a/b" passes; "a/../b" fails on "..", and "a//b" fails on
  // an empty part. Running up to and including size() is what catches the empty part after the
  // slash in "a/".
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::Root() { return (fs::path(CurrentImpl().options.assetsDir) / "resources").string(); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (!IsSafePath(path)) {
    log::Warn("resource path refused: " + path);
    return std::nullopt;
  }
  // The path comes without an extension, and the first file that opens wins: with both x.csv and
  // x.json present, "x" gives the CSV. An empty file is a result too, different from nullopt.
  for (const char* ext : {".csv", ".json", ".txt"}) {
    fs::path p = fs::path(Root()) / (path + ext);
    std::string text;
    if (ReadFile(p, text)) return text;
  }
  log::Warn("missing resource: " + path);
  return std::nullopt;
}

bool Resources::Exists(const std::string& path) {
  // Asks about templates only; a text resource of the same name does not count.
  return IsSafePath(path) && fs::exists(fs::path(Root()) / (path + ".template.json"));
}

GameObject* Resources::Load(const std::string& path) {
  WorldImpl& w = CurrentImpl();
  // Every caller gets the same object for a path, so it is meant to be copied with Instantiate,
  // not changed. Failures are not stored, and a later call tries the file again.
  if (auto it = w.templates.find(path); it != w.templates.end()) return it->second;
  if (!IsSafePath(path)) {
    log::Warn("template path refused: " + path);
    return nullptr;
  }
  fs::path file = fs::path(Root()) / (path + ".template.json");
  if (!fs::exists(file)) {
    log::Warn("missing template: " + path);
    return nullptr;
  }
  json j;
  std::string error;
  if (!ParseJsonFile(file, j, error)) {
    log::Error(error);
    return nullptr;
  }
  std::vector<GameObject*> roots;
  if (!BuildObjects(j, file.string(), "root", true, false, roots, error)) {
    log::Error(error);
    return nullptr;
  }
  w.templates[path] = roots[0];
  return roots[0];
}

size_t Resources::LoadedTemplates() { return CurrentImpl().templates.size(); }

// ---- instancing ----------------------------------------------------------------

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    log::Error("Instantiate: the original is empty");
    return nullptr;
  }
  WorldImpl& w = CurrentImpl();
  // The copy stays dormant until Finish, so its name, parent and pose are settled before any of
  // its code wakes.
  GameObject* copy = CloneTree(original, false);
  copy->name = original->name + "(Clone)";
  if (parent) {
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    WorldImpl::AttachChild(parent->gameObject(), copy);
    // A template has no place in the world to keep, so its copy goes under the parent without this
    // step, whatever worldPositionStays says. Without a parent the flag has no effect.
    if (worldPositionStays && !original->isTemplate()) {
      copy->transform()->SetPosition(wp);
      copy->transform()->SetRotation(wr);
    }
  } else {
    w.sceneRoots.push_back(copy);
  }
  WorldImpl::Finish(copy);
  return copy;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!original) {
    log::Error("Instantiate: the original is empty");
    return nullptr;
  }
  WorldImpl& w = CurrentImpl();
  GameObject* copy = CloneTree(original, false);
  copy->name = original->name + "(Clone)";
  if (parent) WorldImpl::AttachChild(parent->gameObject(), copy);
  else w.sceneRoots.push_back(copy);
  // Position and rotation are world values, so they are set after the parent is linked; setting
  // them earlier would let the parent's own pose shift the copy.
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  // Last, so that waking code already finds the object at its final place.
  WorldImpl::Finish(copy);
  return copy;
}

}  // namespace engine
