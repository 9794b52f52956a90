/*
 * Turns parsed JSON into trees of game objects with their components, and copies existing trees.
 * Building runs in two passes: BuildOne creates objects, components and plain fields recursively
 * while setting references aside, then ResolveRefs turns their paths into targets once the whole
 * tree stands. Copying has the same shape: CloneStructure makes the new objects and a map from old
 * to new, then CopyValue fills in the fields and redirects references through that map. Both
 * passes reach component data through the FieldRefs that a registered type hands to a
 * FieldVisitor. The two halves meet where an object names a template, which is loaded and cloned
 * in place. The first error stops a build, and BuildObjects then discards everything it made.
 */
#include "serialize.h"

#include <cstring>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "world_impl.h"

namespace engine {

using nlohmann::json;

namespace {

// A reference met while reading, kept until all objects exist, because its path may name an object
// that comes later in the list. The field holds a raw pointer into the component or one of its
// list elements, so that storage must not move before ResolveRefs runs.
struct PendingRef {
  FieldRef field;
  std::string path;
  std::string place;
};

// State shared by one BuildObjects call. The roots vector belongs to the caller; it is both where
// new top-level objects go and where reference paths start.
struct BuildContext {
  std::string file;
  bool isTemplate = false;
  bool isScene = false;
  std::vector<GameObject*>* roots = nullptr;
  std::vector<PendingRef> refs;
  std::string error;
  // Returns false so that a caller can report and leave in one statement. Only the first message
  // is kept, being the one closest to the cause, in the form "file:
  // objects[0].components[1].speed: expected a number".
  bool Fail(const std::string& place, const std::string& why) {
    if (error.empty()) error = file + ": " + place + ": " + why;
    return false;
  }
};

// Accepts integers as well as fractions. On success n holds the element count, which callers use
// to tell 3 values from 4; on failure out may be partly written, so callers pass a scratch array.
bool ReadFloats(const json& v, float* out, int minN, int maxN, int& n) {
  if (!v.is_array() || static_cast<int>(v.size()) < minN || static_cast<int>(v.size()) > maxN) return false;
  n = 0;
  for (const auto& x : v) {
    if (!x.is_number()) return false;
    out[n++] = x.get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes either hex text or an array of 3 or 4 floats; alpha is 1 when left out. The colour is
// assigned only after the whole value has been read, so bad input leaves the field as it was.
bool ReadColor(const json& v, Color& c) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // Each step reads two digits after the '#'. With "#FF8000" the size is 7, so i runs 0 to 2 and
    // gives 1, 128/255 (about 0.502) and 0, while parts[3] keeps its 1. With 9 characters i
    // reaches 3 and reads alpha.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = {parts[0], parts[1], parts[2], parts[3]};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  int n = 0;
  if (!ReadFloats(v, f, 3, 4, n)) return false;
  c = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
  return true;
}

// Checks the JSON type against the field kind before writing through the untyped pointer, so
// f.kind must truly describe what f.ptr points at. Lists recurse with the index added to the
// place, as in "items[2]".
bool ApplyValue(BuildContext& ctx, const FieldRef& f, const json& v, const std::string& place) {
  switch (f.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) return ctx.Fail(place, "expected true or false");
      *static_cast<bool*>(f.ptr) = v.get<bool>();
      return true;
    case FieldKind::Int:
      if (!v.is_number_integer()) return ctx.Fail(place, "expected an integer");
      if (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) return ctx.Fail(place, "integer out of range");
      *static_cast<int32_t*>(f.ptr) = v.get<int32_t>();
      return true;
    case FieldKind::Int64:
      if (!v.is_number_integer()) return ctx.Fail(place, "expected an integer");
      *static_cast<int64_t*>(f.ptr) = v.get<int64_t>();
      return true;
    case FieldKind::Enum: {
      if (!v.is_number_integer()) return ctx.Fail(place, "expected an integer (enum value)");
      int64_t x = v.get<int64_t>();
      // The field is some enum type of the given width, so the number is first narrowed to an
      // integer of that width and its bytes are copied. Writing a wider integer would run over the
      // neighbouring member.
      switch (f.enumSize) {
        case 1: { int8_t t = static_cast<int8_t>(x); std::memcpy(f.ptr, &t, 1); break; }
        case 2: { int16_t t = static_cast<int16_t>(x); std::memcpy(f.ptr, &t, 2); break; }
        case 4: { int32_t t = static_cast<int32_t>(x); std::memcpy(f.ptr, &t, 4); break; }
        default: std::memcpy(f.ptr, &x, 8); break;
      }
      return true;
    }
    case FieldKind::Float:
      if (!v.is_number()) return ctx.Fail(place, "expected a number");
      *static_cast<float*>(f.ptr) = v.get<float>();
      return true;
    case FieldKind::Double:
      if (!v.is_number()) return ctx.Fail(place, "expected a number");
      *static_cast<double*>(f.ptr) = v.get<double>();
      return true;
    case FieldKind::String:
      if (!v.is_string()) return ctx.Fail(place, "expected a text");
      *static_cast<std::string*>(f.ptr) = v.get<std::string>();
      return true;
    case FieldKind::Vec2: case FieldKind::Vec3: case FieldKind::Vec4: {
      int want = f.kind == FieldKind::Vec2 ? 2 : f.kind == FieldKind::Vec3 ? 3 : 4;
      float x[4];
      int n = 0;
      if (!ReadFloats(v, x, want, want, n)) return ctx.Fail(place, "expected " + std::to_string(want) + " numbers");
      // Relies on the vector types storing their floats next to each other in x, y, z, w order.
      std::memcpy(f.ptr, x, sizeof(float) * static_cast<size_t>(want));
      return true;
    }
    case FieldKind::Quat: {
      float x[4];
      int n = 0;
      // Three numbers are Euler angles and four are a quaternion. The file puts w last while the
      // constructor takes it first, hence x[3] leading.
      if (!ReadFloats(v, x, 3, 4, n)) return ctx.Fail(place, "expected Euler angles [x,y,z] or [x,y,z,w]");
      *static_cast<Quaternion*>(f.ptr) = n == 3 ? Euler(Vector3(x[0], x[1], x[2])) : Quaternion(x[3], x[0], x[1], x[2]);
      return true;
    }
    case FieldKind::Color:
      if (!ReadColor(v, *static_cast<Color*>(f.ptr))) return ctx.Fail(place, "expected a colour [r,g,b(,a)] or \"#RRGGBB(AA)\"");
      return true;
    case FieldKind::ObjectRef: case FieldKind::ComponentRef:
      // Null leaves the reference as the component's creation set it, and nothing is queued for
      // ResolveRefs.
      if (v.is_null()) return true;
      if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string() || v.size() != 1)
        return ctx.Fail(place, "expected {\"ref\": \"path\"} or null");
      ctx.refs.push_back({f, v["ref"].get<std::string>(), place});
      return true;
    case FieldKind::List: {
      if (!v.is_array()) return ctx.Fail(place, "expected a list");
      // Sized once before any element is read: references inside the elements store element
      // pointers in ctx.refs, and a later resize could move them. An empty JSON list empties the
      // field, defaults included.
      f.list->resize(f.ptr, v.size());
      for (size_t i = 0; i < v.size(); ++i)
        if (!ApplyValue(ctx, f.list->element(f.ptr, i), v[i], place + "[" + std::to_string(i) + "]")) return false;
      return true;
    }
  }
  return ctx.Fail(place, "unsupported field");
}

// Fills one component from its JSON object. The type's fields function calls Visit for each field,
// and Finish must come afterwards, since it judges unknown keys by the names visited. A field
// missing from the JSON keeps the value the component was created with.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(BuildContext& ctx, const json& obj, const std::string& place) : ctx_(ctx), obj_(obj), place_(place) {}
  void Visit(const char* name, const FieldRef& f) override {
    // Recorded even after a failure or when the JSON lacks the field. Only the pointer is stored,
    // so names must outlive the reader, as string literals do.
    seen_.push_back(name);
    if (!ok_) return;
    auto it = obj_.find(name);
    if (it == obj_.end()) return;
    if (!ApplyValue(ctx_, f, *it, place_ + "." + name)) ok_ = false;
  }
  bool Finish() {
    if (!ok_) return false;
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      // These two keys are handled by BuildOne and are not fields, so they must not count as
      // unknown.
      if (it.key() == "type" || it.key() == "enabled") continue;
      bool known = false;
      for (const char* s : seen_)
        if (it.key() == s) known = true;
      if (!known) return ctx_.Fail(place_ + "." + it.key(), "unknown field");
    }
    return true;
  }

 private:
  BuildContext& ctx_;
  const json& obj_;
  std::string place_;
  std::vector<const char*> seen_;
  bool ok_ = true;
};

GameObject* NewObject(const std::string& name, bool isTemplate) {
  return WorldImplAccess::NewObject(name, isTemplate);
}

// Each part is optional, and an absent one leaves the transform alone; a template instance thus
// keeps the template's value for whatever it does not override.
bool ReadPose(BuildContext& ctx, const json& o, Transform* t, const std::string& place) {
  float x[4];
  int n = 0;
  if (auto it = o.find("position"); it != o.end()) {
    if (!ReadFloats(*it, x, 3, 3, n)) return ctx.Fail(place + ".position", "expected 3 numbers");
    t->SetLocalPosition({x[0], x[1], x[2]});
  }
  if (auto it = o.find("rotation"); it != o.end()) {
    if (!ReadFloats(*it, x, 3, 4, n)) return ctx.Fail(place + ".rotation", "expected Euler angles [x,y,z] or [x,y,z,w]");
    t->SetLocalRotation(n == 3 ? Euler(Vector3(x[0], x[1], x[2])) : Quaternion(x[3], x[0], x[1], x[2]));
  }
  if (auto it = o.find("scale"); it != o.end()) {
    if (!ReadFloats(*it, x, 3, 3, n)) return ctx.Fail(place + ".scale", "expected 3 numbers");
    t->SetLocalScale({x[0], x[1], x[2]});
  }
  return true;
}

// Declared ahead because BuildOne and BuildChildren call each other.
bool BuildOne(BuildContext& ctx, const json& o, const std::string& place, GameObject* parent, GameObject*& out);

bool BuildChildren(BuildContext& ctx, const json& o, const std::string& place, GameObject* go) {
  auto it = o.find("children");
  if (it == o.end()) return true;
  if (!it->is_array()) return ctx.Fail(place + ".children", "expected a list");
  for (size_t i = 0; i < it->size(); ++i) {
    GameObject* child = nullptr;
    if (!BuildOne(ctx, (*it)[i], place + ".children[" + std::to_string(i) + "]", go, child)) return false;
  }
  return true;
}

// Any other key is an error, so a misspelt "postion" is reported instead of being silently
// ignored.
const char* kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};

// Builds one object and everything below it. The object is either new, which requires a name, or a
// clone of a template, where name, tag, layer, active state and pose act as overrides and children
// are added to the cloned ones. Order matters: the object joins its parent or the roots before its
// contents are read.
bool BuildOne(BuildContext& ctx, const json& o, const std::string& place, GameObject* parent, GameObject*& out) {
  if (!o.is_object()) return ctx.Fail(place, "expected an object");
  for (auto it = o.begin(); it != o.end(); ++it) {
    bool known = false;
    for (const char* k : kObjectKeys) known |= it.key() == k;
    if (!known) return ctx.Fail(place + "." + it.key(), "unknown key");
  }
  GameObject* go = nullptr;
  if (auto tp = o.find("template"); tp != o.end()) {
    if (!tp->is_string()) return ctx.Fail(place + ".template", "expected a resource path");
    GameObject* tpl = Resources::Load(tp->get<std::string>());
    if (!tpl) return ctx.Fail(place + ".template", "template not found or invalid: " + tp->get<std::string>());
    // The clone takes the template flag of the tree being built, not of its source: a template
    // nested in another template stays one, while an instance in a scene becomes an ordinary
    // object.
    go = CloneTree(tpl, ctx.isTemplate);
    go->name = tpl->name;
    if (o.contains("components")) return ctx.Fail(place + ".components", "a template instance takes no components");
  } else {
    auto name = o.find("name");
    if (name == o.end() || !name->is_string()) return ctx.Fail(place + ".name", "expected a name");
    go = NewObject(name->get<std::string>(), ctx.isTemplate);
  }
  // Attach to the tree at once so that a failure below deletes it with the rest.
  if (parent) WorldImplAccess::AttachChild(parent, go);
  else ctx.roots->push_back(go);
  out = go;
  if (auto it = o.find("name"); it != o.end()) {
    if (!it->is_string()) return ctx.Fail(place + ".name", "expected a text");
    go->name = it->get<std::string>();
  }
  if (auto it = o.find("tag"); it != o.end()) {
    if (!it->is_string()) return ctx.Fail(place + ".tag", "expected a text");
    go->tag = it->get<std::string>();
  }
  if (auto it = o.find("layer"); it != o.end()) {
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31)
      return ctx.Fail(place + ".layer", "expected a layer 0 to 31");
    go->layer = it->get<int>();
  }
  if (auto it = o.find("active"); it != o.end()) {
    if (!it->is_boolean()) return ctx.Fail(place + ".active", "expected true or false");
    WorldImplAccess::SetActiveSelfRaw(go, it->get<bool>());
  }
  if (!ReadPose(ctx, o, go->transform(), place)) return false;
  if (auto it = o.find("components"); it != o.end()) {
    if (!it->is_array()) return ctx.Fail(place + ".components", "expected a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const json& cj = (*it)[i];
      std::string cplace = place + ".components[" + std::to_string(i) + "]";
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        return ctx.Fail(cplace, "expected {\"type\": \"Name\", ...}");
      std::string typeName = cj["type"].get<std::string>();
      // The pose comes from the object's own position, rotation and scale keys instead.
      if (typeName == "Transform") return ctx.Fail(cplace, "every object has a Transform already");
      const ComponentType* type = ComponentRegistry::Get().Find(typeName);
      if (!type || !type->create) return ctx.Fail(cplace + ".type", "unknown component type " + typeName);
      Component* c = type->create();
      // Attached before its fields are read, so that a bad field leaves the component owned by the
      // tree and not adrift.
      WorldImplAccess::AttachDormant(go, c, type);
      if (auto en = cj.find("enabled"); en != cj.end()) {
        if (!en->is_boolean()) return ctx.Fail(cplace + ".enabled", "expected true or false");
        // The value is type-checked for every component but takes effect only on a Behaviour.
        if (c->isBehaviour()) WorldImplAccess::SetEnabledRaw(static_cast<Behaviour*>(c), en->get<bool>());
      }
      JsonFieldReader reader(ctx, cj, cplace);
      type->fields(c, reader);
      if (!reader.Finish()) return false;
    }
  }
  return BuildChildren(ctx, o, place, go);
}

// In a scene the first path segment names a root; otherwise paths start below the single root, and
// "." or an empty path means that root itself. Returns null when nothing matches.
GameObject* ResolvePath(BuildContext& ctx, const std::string& path) {
  if (ctx.roots->empty()) return nullptr;
  if (!ctx.isScene) {
    GameObject* root = (*ctx.roots)[0];
    if (path == "." || path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  size_t slash = path.find('/');
  // "UI/Panel/Button" splits into root "UI" and "Panel/Button" below it. Without a slash, find
  // gives npos and substr returns the whole path.
  std::string first = path.substr(0, slash);
  for (GameObject* r : *ctx.roots) {
    if (r->name != first) continue;
    if (slash == std::string::npos) return r;
    // Roots may share a name, so a miss under one of them goes on to the next.
    if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

// Must run after every object is built, so that paths may point forwards, sideways or into the
// children of a template instance.
bool ResolveRefs(BuildContext& ctx) {
  for (auto& r : ctx.refs) {
    GameObject* target = ResolvePath(ctx, r.path);
    if (!target) return ctx.Fail(r.place, "no object at path \"" + r.path + "\"");
    if (r.field.kind == FieldKind::ObjectRef) {
      *static_cast<Ref<GameObject>*>(r.field.ptr) = target;
      continue;
    }
    // The field's own ref operations look up a component of the type it accepts, since the path
    // names only an object.
    Component* c = r.field.ref->find(target);
    if (!c) return ctx.Fail(r.place, "object \"" + r.path + "\" has no component of the field's type");
    auto* ref = static_cast<Ref<Component>*>(r.field.ptr);  // every Ref<T> has the same layout
    ref->SetRaw(c->slot(), c->generation());
  }
  return true;
}

}  // namespace

// Pass roots in empty: outside a scene, paths are resolved against its first entry, and a failure
// discards and clears everything in it. A scene expects a list, anything else a single object. On
// failure error gets the first message; on success it is left untouched.
bool BuildObjects(const json& list, const std::string& file, const std::string& place, bool isTemplate, bool isScene,
                  std::vector<GameObject*>& roots, std::string& error) {
  BuildContext ctx;
  ctx.file = file;
  ctx.isTemplate = isTemplate;
  ctx.isScene = isScene;
  ctx.roots = &roots;
  bool ok = true;
  if (isScene) {
    if (!list.is_array()) ok = ctx.Fail(place, "expected a list of objects");
    for (size_t i = 0; ok && i < list.size(); ++i) {
      GameObject* go = nullptr;
      ok = BuildOne(ctx, list[i], place + "[" + std::to_string(i) + "]", nullptr, go);
    }
  } else {
    GameObject* go = nullptr;
    ok = BuildOne(ctx, list, place, nullptr, go);
  }
  if (ok) ok = ResolveRefs(ctx);
  if (!ok) {
    error = ctx.error;
    for (GameObject* r : roots) DiscardTree(r);
    roots.clear();
    return false;
  }
  return true;
}

// ---- copying -------------------------------------------------------------------

namespace {

// Collects a component's fields in visiting order without touching them, so that two components of
// one type can be paired by index.
class FieldLister final : public FieldVisitor {
 public:
  explicit FieldLister(std::vector<FieldRef>& out) : out_(out) {}
  void Visit(const char*, const FieldRef& f) override { out_.push_back(f); }

 private:
  std::vector<FieldRef>& out_;
};

// A linear search through the old-to-new pairs, run for each non-null reference copied.
Object* Remapped(Object* target, const std::vector<std::pair<Object*, Object*>>& map) {
  if (!target) return nullptr;
  for (auto& [from, to] : map)
    if (from == target) return to;
  return target;  // outside the copied tree: keep pointing at the original
}

// Both refs must describe the same field of two components of one type, as the kind is taken from
// src alone and the casts on dst trust it.
void CopyValue(const FieldRef& dst, const FieldRef& src, const std::vector<std::pair<Object*, Object*>>& map) {
  switch (src.kind) {
    case FieldKind::Bool: *static_cast<bool*>(dst.ptr) = *static_cast<bool*>(src.ptr); break;
    case FieldKind::Int: *static_cast<int32_t*>(dst.ptr) = *static_cast<int32_t*>(src.ptr); break;
    case FieldKind::Int64: *static_cast<int64_t*>(dst.ptr) = *static_cast<int64_t*>(src.ptr); break;
    case FieldKind::Float: *static_cast<float*>(dst.ptr) = *static_cast<float*>(src.ptr); break;
    case FieldKind::Double: *static_cast<double*>(dst.ptr) = *static_cast<double*>(src.ptr); break;
    case FieldKind::String: *static_cast<std::string*>(dst.ptr) = *static_cast<std::string*>(src.ptr); break;
    case FieldKind::Vec2: *static_cast<Vector2*>(dst.ptr) = *static_cast<Vector2*>(src.ptr); break;
    case FieldKind::Vec3: *static_cast<Vector3*>(dst.ptr) = *static_cast<Vector3*>(src.ptr); break;
    case FieldKind::Vec4: *static_cast<Vector4*>(dst.ptr) = *static_cast<Vector4*>(src.ptr); break;
    case FieldKind::Quat: *static_cast<Quaternion*>(dst.ptr) = *static_cast<Quaternion*>(src.ptr); break;
    case FieldKind::Color: *static_cast<Color*>(dst.ptr) = *static_cast<Color*>(src.ptr); break;
    case FieldKind::Enum: std::memcpy(dst.ptr, src.ptr, src.enumSize); break;
    case FieldKind::ObjectRef: case FieldKind::ComponentRef: {
      auto* s = static_cast<Ref<Object>*>(src.ptr);
      Object* target = Remapped(s->get(), map);
      auto* d = static_cast<Ref<Object>*>(dst.ptr);
      // References are stored as a slot and generation, so the new target is written as that pair,
      // and 0, 0 stands for none.
      if (target) d->SetRaw(target->slot(), target->generation());
      else d->SetRaw(0, 0);
      break;
    }
    case FieldKind::List: {
      size_t n = src.list->size(src.ptr);
      dst.list->resize(dst.ptr, n);
      for (size_t i = 0; i < n; ++i) CopyValue(dst.list->element(dst.ptr, i), src.list->element(src.ptr, i), map);
      break;
    }
  }
}

// First pass of a copy: objects, poses and components, but no component fields. Each original and
// its copy, Transforms included, go into map, and component pairs go into comps for the second
// pass. Objects and components already pending destruction are left out.
GameObject* CloneStructure(const GameObject* src, bool asTemplate, std::vector<std::pair<Object*, Object*>>& map,
                           std::vector<std::pair<const Component*, Component*>>& comps) {
  GameObject* go = NewObject(src->name, asTemplate);
  map.emplace_back(const_cast<GameObject*>(src), go);
  go->tag = src->tag;
  go->layer = src->layer;
  WorldImplAccess::SetActiveSelfRaw(go, src->activeSelf());
  Transform* st = src->transform();
  Transform* t = go->transform();
  map.emplace_back(st, t);
  t->SetLocalPosition(st->localPosition());
  t->SetLocalRotation(st->localRotation());
  t->SetLocalScale(st->localScale());
  for (Component* c : src->components()) {
    // The new object already has its own Transform, whose pose was copied above.
    if (c == st || c->isPendingDestroy()) continue;
    const ComponentType* type = c->type();
    if (!type || !type->create) {
      log::Error("cannot copy a component of an unregistered type on " + src->name);
      continue;
    }
    Component* copy = type->create();
    WorldImplAccess::AttachDormant(go, copy, type);
    if (c->isBehaviour())
      WorldImplAccess::SetEnabledRaw(static_cast<Behaviour*>(copy), static_cast<Behaviour*>(c)->enabled());
    map.emplace_back(c, copy);
    comps.emplace_back(c, copy);
  }
  for (Transform* child : st->children()) {
    if (child->gameObject()->isPendingDestroy()) continue;
    GameObject* cc = CloneStructure(child->gameObject(), asTemplate, map, comps);
    WorldImplAccess::AttachChild(go, cc);
  }
  return go;
}

}  // namespace

// Fields are copied only after the whole structure exists, because a component may refer to an
// object cloned after it. If A holds a reference to its child B, the copy of A ends up pointing at
// the copy of B.
GameObject* CloneTree(const GameObject* original, bool asTemplate) {
  // Kept between calls to reuse their memory, one set per thread, so they are cleared first. A
  // CloneTree call starting inside another on the same thread would overwrite the outer one's
  // lists.
  static thread_local std::vector<std::pair<Object*, Object*>> map;
  static thread_local std::vector<std::pair<const Component*, Component*>> comps;
  static thread_local std::vector<FieldRef> srcFields, dstFields;
  map.clear();
  comps.clear();
  GameObject* root = CloneStructure(original, asTemplate, map, comps);
  for (auto& [src, dst] : comps) {
    srcFields.clear();
    dstFields.clear();
    FieldLister ls(srcFields), ld(dstFields);
    src->type()->fields(const_cast<Component*>(src), ls);
    dst->type()->fields(dst, ld);
    for (size_t i = 0; i < srcFields.size() && i < dstFields.size(); ++i) CopyValue(dstFields[i], srcFields[i], map);
  }
  return root;
}

void FinishTree(GameObject* root) { WorldImplAccess::Finish(root); }

void DiscardTree(GameObject* root) { WorldImplAccess::Discard(root); }

// Gathers the template paths a JSON tree names, in order of first appearance and without
// duplicates: three instances of one template give one entry. It looks only at objects and their
// children, not inside the templates themselves. Malformed parts are passed over here, as
// reporting them is left to the build.
void CollectTemplates(const json& obj, std::vector<std::string>& out) {
  if (obj.is_array()) {
    for (const auto& o : obj) CollectTemplates(o, out);
    return;
  }
  if (!obj.is_object()) return;
  if (auto it = obj.find("template"); it != obj.end() && it->is_string()) {
    std::string p = it->get<std::string>();
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  if (auto it = obj.find("children"); it != obj.end()) CollectTemplates(*it, out);
}

}  // namespace engine
