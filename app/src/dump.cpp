/*
 * Turns the running world into one JSON text by appending to a single string that is passed down
 * through the helpers. DumpState writes the clock and scene, then AppendTree walks down from each
 * root and AppendObject writes one line per object, asking the object's components for their
 * values. WriteDump builds the whole text before it opens the file, so the file holds one moment
 * of the world.
 */
#include "app/src/dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/src/text_util.h"
#include "engine/gameobject.h"
#include "engine/objects.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace app {

namespace {

// Starts with a comma, so it cannot write the first key of an object; those are written by hand.
// The key goes in unescaped and must be a plain word.
void AppendKey(std::string& out, const char* key) {
  out += ", \"";
  out += key;
  out += "\": ";
}

// Every enabled canvas group above the object (its own included, up to one
// that ignores its parents) lets the pointer reach it.
bool GroupsBlockRaycasts(const engine::GameObject& go) {
  // A disabled group is skipped: it neither blocks nor ends the walk. A group that blocks raycasts
  // and ignores its parents gives true even under a parent that would refuse, because the loop
  // breaks before reaching that parent.
  for (const engine::Transform* t = go.transform(); t; t = t->parent()) {
    const engine::CanvasGroup* g = t->gameObject()->GetComponent<engine::CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->blocksRaycasts) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

// A selectable as a finger finds it: on an active object, enabled, its own
// flag and every group above allowing interaction, and reachable by the hit
// test through the groups.
// Other components that show an `interactable` keep their own.
bool InteractableToTheFinger(const engine::GameObject& go, bool shown) {
  const engine::Selectable* s = go.GetComponent<engine::Selectable>();
  if (!s) return shown;
  return s->isActiveAndEnabled() && s->IsInteractable() && GroupsBlockRaycasts(go);
}

void AppendObject(std::string& out, const engine::GameObject& go, const std::string& path) {
  out += "{\"path\": ";
  AppendJsonString(out, path);
  AppendKey(out, "name");
  AppendJsonString(out, go.name);
  AppendKey(out, "active");
  out += go.activeInHierarchy() ? "true" : "false";
  AppendKey(out, "tag");
  AppendJsonString(out, go.tag);
  AppendKey(out, "layer");
  out += std::to_string(go.layer);
  const engine::Vector3 p = go.transform()->position();
  AppendKey(out, "position");
  out += "[" + FormatFloat(p.x) + ", " + FormatFloat(p.y) + ", " + FormatFloat(p.z) + "]";
  AppendKey(out, "components");
  out += "[";
  // All components fill this one set of fields while their names are listed; the values that got
  // set are written once the list is closed.
  engine::DumpFields fields;
  bool first = true;
  for (const engine::Component* c : go.components()) {
    // A component waiting to be destroyed gives neither its name nor its values. Skipping it
    // before the comma is written keeps the list valid JSON.
    if (c->isPendingDestroy()) continue;
    if (!first) out += ", ";
    first = false;
    AppendJsonString(out, c->TypeName());
    c->Dump(fields);
  }
  out += "]";
  if (fields.text) {
    AppendKey(out, "text");
    AppendJsonString(out, *fields.text);
  }
  if (fields.fill) {
    AppendKey(out, "fill");
    out += FormatFloat(*fields.fill);
  }
  if (fields.interactable) {
    AppendKey(out, "interactable");
    out += InteractableToTheFinger(go, *fields.interactable) ? "true" : "false";
  }
  engine::Rect r;
  // The key is left out when the object has no RectTransform or ScreenRect reports no rectangle,
  // so a reader must not expect it on every object.
  if (const engine::RectTransform* rt = go.GetComponent<engine::RectTransform>(); rt && rt->ScreenRect(r)) {
    AppendKey(out, "rect");
    out += "[" + FormatFloat(r.x) + ", " + FormatFloat(r.y) + ", " + FormatFloat(r.width) + ", " +
           FormatFloat(r.height) + "]";
  }
  out += "}";
}

// Depth first: an object, then its children in order.
void AppendTree(std::string& out, const engine::GameObject& go, const std::string& parentPath, bool& first) {
  // A root's path is its bare name and a child adds a slash: "Canvas", then "Canvas/UIMenu".
  // Siblings with equal names get equal paths, so a path need not be unique.
  const std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
  // The flag is shared by reference across the whole walk, so just the very first object goes
  // without a comma, whatever its depth or root.
  out += first ? "\n" : ",\n";
  first = false;
  AppendObject(out, go, path);
  for (const engine::Transform* child : go.transform()->children())
    AppendTree(out, *child->gameObject(), path, first);
}

}  // namespace

std::string DumpState() {
  std::string out;
  out.reserve(4096);
  const engine::SceneInfo scene = engine::SceneManager::ActiveScene();
  out += "{\"frame\": " + std::to_string(engine::Time::frameCount());
  AppendKey(out, "time");
  out += FormatDouble(engine::Time::timeAsDouble());
  AppendKey(out, "unscaled_time");
  out += FormatDouble(engine::Time::unscaledTimeAsDouble());
  AppendKey(out, "time_scale");
  out += FormatFloat(engine::Time::timeScale());
  AppendKey(out, "scene");
  out += "{\"index\": " + std::to_string(scene.index) + ", \"name\": ";
  AppendJsonString(out, scene.name);
  out += "}";
  AppendKey(out, "objects");
  out += "[";
  std::vector<engine::GameObject*> roots;
  engine::RootObjects(roots);
  bool first = true;
  for (const engine::GameObject* root : roots) AppendTree(out, *root, std::string(), first);
  // With no objects the array closes on the same line as "[]"; otherwise the bracket gets a line
  // of its own.
  out += first ? "]}\n" : "\n]}\n";
  return out;
}

bool WriteDump(const std::string& path, std::string& error) {
  const std::string text = DumpState();
  // Opening a stream need not set errno, so a value left by an earlier call could be reported as
  // the reason if it were not cleared.
  errno = 0;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = "cannot write " + path + ": " + (errno ? std::strerror(errno) : "cannot create");
    return false;
  }
  f << text;
  // Closing flushes the buffered text, so a late failure such as a full disk shows up in the check
  // below. Left to the destructor, that failure would be lost.
  f.close();
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace app
