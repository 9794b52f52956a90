// Asset files of the presentation: materials, models, the sprite list and
// animation controllers (JSON under assets/resources).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "render_internal.h"

namespace engine {

using json = nlohmann::json;

namespace {

// Errors say the file and the place in it: "file: parts[2].scale: expected 3 numbers".
struct Where {
  // Only a reference, so the file name has to outlive this object.
  const std::string& file;
  std::string* error;
  // Returns false in all cases, so a parser can report and leave in one statement with "return
  // w.Fail(...)". An empty place is left out together with its colon.
  bool Fail(const std::string& place, const std::string& what) const {
    *error = file + ": " + (place.empty() ? std::string() : place + ": ") + what;
    return false;
  }
};

// Accepts "#RRGGBB", "#RRGGBBAA" or an array of three or four numbers, with alpha at full when it
// is not given. On failure out is left untouched.
bool ReadColor(const json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // i steps over pairs of digits behind the '#': "#FF8000" reads "FF", "80" and "00" into v[0]
    // to v[2], giving about 1, 0.5 and 0. Only the nine-character form reaches v[3].
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const std::string byte = s.substr(i + 1, 2);
      // Both characters are checked first because stoul throws when it finds no digits and would
      // accept a sign, as in "+5".
      if (!std::isxdigit(static_cast<unsigned char>(byte[0])) || !std::isxdigit(static_cast<unsigned char>(byte[1])))
        return false;
      v[i / 2] = static_cast<unsigned>(std::stoul(byte, nullptr, 16));
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    // Array values are taken as they stand, neither divided by 255 nor clamped, so [255, 0, 0] is
    // not the same colour as "#FF0000".
    c[i] = j[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// The count has to match exactly. On failure out may already hold some of the numbers, so callers
// must not use it then.
bool ReadFloats(const json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Rejecting unknown keys turns a misspelt optional key into an error instead of a setting that is
// silently ignored. The message names the full place, for example "parts[2].scael: unknown key".
bool OnlyKeys(const json& o, std::initializer_list<const char*> keys, const Where& w, const std::string& place) {
  for (auto it = o.begin(); it != o.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
      return w.Fail(place.empty() ? it.key() : place + "." + it.key(), "unknown key");
  return true;
}

bool ParseJson(const std::string& text, const Where& w, json& out) {
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    return w.Fail("", std::string("malformed JSON: ") + e.what());
  }
  // The parsers call find() and walk the keys of the result, so a valid document such as a bare
  // list or number is refused here.
  if (!out.is_object()) return w.Fail("", "expected an object");
  return true;
}

template <class T>
struct Cache {
  // A null pointer is a real entry: it marks a path that was tried and failed, which keeps Load
  // from reading the file and logging again.
  std::map<std::string, std::shared_ptr<const T>> byPath;
};

}  // namespace

// ---- materials ---------------------------------------------------------------------

bool ParseMaterialFile(const std::string& text, const std::string& file, Material& out, std::string& error) {
  // The keys are optional, and one that is left out keeps the value already in out. Values are
  // stored as soon as they are read, so after a failure out may be partly changed and should be
  // thrown away.
  const Where w{file, &error};
  json j;
  if (!ParseJson(text, w, j)) return false;
  if (!OnlyKeys(j, {"name", "shader", "color", "texture", "colors", "floats", "textures"}, w, "")) return false;
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) return w.Fail("name", "expected a text");
    out.name = it->get<std::string>();
  }
  if (auto it = j.find("shader"); it != j.end()) {
    if (!it->is_string()) return w.Fail("shader", "expected a text");
    out.shader = it->get<std::string>();
  }
  // Read before "colors" and "textures", so if an entry there names the same property, the later
  // one wins.
  if (auto it = j.find("color"); it != j.end()) {
    Color c;
    if (!ReadColor(*it, c)) return w.Fail("color", "expected [r,g,b(,a)] or \"#RRGGBB(AA)\"");
    out.SetColor(c);
  }
  if (auto it = j.find("texture"); it != j.end()) {
    if (!it->is_string()) return w.Fail("texture", "expected a texture name");
    out.SetMainTexture(it->get<std::string>());
  }
  if (auto it = j.find("colors"); it != j.end()) {
    if (!it->is_object()) return w.Fail("colors", "expected {\"_Name\": colour}");
    for (auto c = it->begin(); c != it->end(); ++c) {
      Color col;
      if (!ReadColor(c.value(), col)) return w.Fail("colors." + c.key(), "expected a colour");
      out.SetColor(c.key(), col);
    }
  }
  if (auto it = j.find("floats"); it != j.end()) {
    if (!it->is_object()) return w.Fail("floats", "expected {\"_Name\": number}");
    for (auto f = it->begin(); f != it->end(); ++f) {
      if (!f.value().is_number()) return w.Fail("floats." + f.key(), "expected a number");
      out.SetFloat(f.key(), f.value().get<float>());
    }
  }
  if (auto it = j.find("textures"); it != j.end()) {
    if (!it->is_object()) return w.Fail("textures", "expected {\"_Name\": {\"name\", \"offset\", \"scale\"}}");
    for (auto t = it->begin(); t != it->end(); ++t) {
      const std::string place = "textures." + t.key();
      const json& tj = t.value();
      if (!tj.is_object()) return w.Fail(place, "expected an object");
      if (!OnlyKeys(tj, {"name", "offset", "scale"}, w, place)) return false;
      float v[2];
      // Each of the three parts is optional and set on its own, so an entry can give an offset or
      // scale without naming a texture.
      if (auto n = tj.find("name"); n != tj.end()) {
        if (!n->is_string()) return w.Fail(place + ".name", "expected a text");
        out.SetTexture(t.key(), n->get<std::string>());
      }
      if (auto o = tj.find("offset"); o != tj.end()) {
        if (!ReadFloats(*o, v, 2)) return w.Fail(place + ".offset", "expected 2 numbers");
        out.SetTextureOffset(t.key(), {v[0], v[1]});
      }
      if (auto s = tj.find("scale"); s != tj.end()) {
        if (!ReadFloats(*s, v, 2)) return w.Fail(place + ".scale", "expected 2 numbers");
        out.SetTextureScale(t.key(), {v[0], v[1]});
      }
    }
  }
  return true;
}

// ---- models -----------------------------------------------------------------------

bool ParsePrimitiveName(const std::string& name, PrimitiveMesh& out) {
  // "box" and "cube" mean the same shape. "none" and the empty name are known names too, so a true
  // result does not promise a shape, and callers that need one must also test for None. The match
  // is case-sensitive.
  static const std::pair<const char*, PrimitiveMesh> kNames[] = {
      {"box", PrimitiveMesh::Box},           {"cube", PrimitiveMesh::Box},     {"sphere", PrimitiveMesh::Sphere},
      {"capsule", PrimitiveMesh::Capsule},   {"cylinder", PrimitiveMesh::Cylinder}, {"quad", PrimitiveMesh::Quad},
      {"plane", PrimitiveMesh::Plane},       {"none", PrimitiveMesh::None}, {"", PrimitiveMesh::None},
  };
  for (const auto& [n, m] : kNames)
    if (name == n) {
      out = m;
      return true;
    }
  // out keeps its old value here, so a caller that reuses a variable has to reset it.
  return false;
}

// These boxes stand in for the real vertices, both for single renderers and when model parts are
// added up. The quad has no depth in z and the plane no height in y.
Bounds PrimitiveBounds(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere: return Bounds({0, 0, 0}, {1, 1, 1});
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder: return Bounds({0, 0, 0}, {1, 2, 1});
    case PrimitiveMesh::Quad: return Bounds({0, 0, 0}, {1, 1, 0});
    case PrimitiveMesh::Plane: return Bounds({0, 0, 0}, {10, 0, 10});
    case PrimitiveMesh::None: break;
  }
  return {};
}

// Turns the list of parts into ModelPart entries and grows one box around them in the model's own
// space. Parts are appended, so out should be a fresh model.
bool ParseModelFile(const std::string& text, const std::string& file, Model& out, std::string& error) {
  const Where w{file, &error};
  json j;
  if (!ParseJson(text, w, j)) return false;
  if (!OnlyKeys(j, {"parts"}, w, "")) return false;
  auto parts = j.find("parts");
  if (parts == j.end() || !parts->is_array()) return w.Fail("parts", "expected a list of parts");
  // Stays true until the first corner is stored, so the box starts at a real point. An empty list
  // of parts is accepted and leaves the bounds at their default.
  bool first = true;
  for (size_t i = 0; i < parts->size(); ++i) {
    const json& pj = (*parts)[i];
    const std::string place = "parts[" + std::to_string(i) + "]";
    if (!pj.is_object()) return w.Fail(place, "expected an object");
    if (!OnlyKeys(pj, {"mesh", "position", "rotation", "scale", "material"}, w, place)) return false;
    ModelPart part;
    // The mesh is the one required key. "none" and the empty name pass the name lookup, so the
    // extra test for None is what rejects them.
    auto mesh = pj.find("mesh");
    if (mesh == pj.end() || !mesh->is_string() || !ParsePrimitiveName(mesh->get<std::string>(), part.mesh) ||
        part.mesh == PrimitiveMesh::None)
      return w.Fail(place + ".mesh", "expected box, sphere, capsule, cylinder, quad or plane");
    float v[3];
    if (auto p = pj.find("position"); p != pj.end()) {
      if (!ReadFloats(*p, v, 3)) return w.Fail(place + ".position", "expected 3 numbers");
      part.position = {v[0], v[1], v[2]};
    }
    if (auto r = pj.find("rotation"); r != pj.end()) {
      if (!ReadFloats(*r, v, 3)) return w.Fail(place + ".rotation", "expected Euler angles [x,y,z]");
      part.rotation = Euler(Vector3(v[0], v[1], v[2]));
    }
    if (auto s = pj.find("scale"); s != pj.end()) {
      if (!ReadFloats(*s, v, 3)) return w.Fail(place + ".scale", "expected 3 numbers");
      part.scale = {v[0], v[1], v[2]};
    }
    if (auto m = pj.find("material"); m != pj.end()) {
      // Only the sign and type can be checked here, since a model does not know how many material
      // slots its renderer will have.
      if (!m->is_number_integer() || m->get<int>() < 0) return w.Fail(place + ".material", "expected a slot number");
      part.material = m->get<int>();
    }
    // The part's box in model space.
    const Bounds unit = PrimitiveBounds(part.mesh);
    // The rightmost matrix acts first: scale, then rotation, then position. Without rotation, a
    // point at x 0.5 with scale 2 and position 3 lands at 4; in another order the position would
    // be scaled as well.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation) *
                           glm::scale(glm::mat4(1.0f), part.scale);
    for (int c = 0; c < 8; ++c) {
      const Vector3 lo = unit.min(), hi = unit.max();
      // The same bit scheme as in Renderer::bounds: c = 6 is binary 110 and picks lo.x, hi.y,
      // hi.z. All eight corners are needed because a rotation can make any of them the outermost.
      const Vector3 corner(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z);
      const Vector3 p(pose * Vector4(corner, 1));
      if (first) out.bounds = Bounds(p, Vector3(0, 0, 0));
      else out.bounds.Encapsulate(p);
      first = false;
    }
    out.parts.push_back(part);
  }
  return true;
}

// Returns null when the model is missing or malformed, unlike Material::Load, so callers must
// check. The outcome is cached either way, and a file changed after the first load is not read
// again.
std::shared_ptr<const Model> Model::Load(const std::string& path) {
  auto& cache = Singleton<Cache<Model>>().byPath;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<Model> m;
  const std::string file = path + ".model";
  if (std::optional<std::string> text = Resources::LoadText(file)) {
    m = std::make_shared<Model>();
    m->name = path;
    std::string error;
    if (!ParseModelFile(*text, Resources::Root() + "/" + file + ".json", *m, error)) {
      log::Error(error);
      // Parts read before the error are dropped, so callers get a whole model or none.
      m.reset();
    }
  } else {
    log::Error("no mesh or model called \"" + path + "\"");
  }
  cache[path] = m;
  return m;
}

// ---- sprites --------------------------------------------------------------------

namespace {
struct SpriteCatalog {
  // Separate from the map, because an empty map may also mean that loading was tried and gave
  // nothing.
  bool loaded = false;
  std::map<std::string, SpriteInfo> sprites;
};

bool ParseSprites(const std::string& text, const Where& w, SpriteCatalog& cat) {
  json j;
  if (!ParseJson(text, w, j) || !OnlyKeys(j, {"sprites"}, w, "")) return false;
  auto list = j.find("sprites");
  if (list == j.end() || !list->is_object()) return w.Fail("sprites", "expected {\"name\": {...}}");
  for (auto it = list->begin(); it != list->end(); ++it) {
    const std::string place = "sprites." + it.key();
    const json& sj = it.value();
    if (!sj.is_object()) return w.Fail(place, "expected an object");
    if (!OnlyKeys(sj, {"color", "size", "file", "shape"}, w, place)) return false;
    SpriteInfo info;
    // A missing colour skips the read and keeps the default of SpriteInfo; only a colour that is
    // present and malformed is an error.
    if (auto c = sj.find("color"); c != sj.end() && !ReadColor(*c, info.color))
      return w.Fail(place + ".color", "expected a colour");
    float v[2];
    if (auto sz = sj.find("size"); sz != sj.end()) {
      if (!ReadFloats(*sz, v, 2)) return w.Fail(place + ".size", "expected [width, height]");
      info.size = {v[0], v[1]};
    }
    if (auto f = sj.find("file"); f != sj.end()) {
      // The type is tested first because get<std::string>() throws on other types. One refused
      // path fails the entire list, not just its own sprite.
      if (!f->is_string() || !Resources::IsSafePath(f->get<std::string>()))
        return w.Fail(place + ".file", "expected a picture path under the resources");
      info.file = f->get<std::string>();
    }
    if (auto sh = sj.find("shape"); sh != sj.end()) {
      if (!sh->is_string() || (*sh != "rect" && *sh != "circle"))
        return w.Fail(place + ".shape", "expected \"rect\" or \"circle\"");
      info.circle = *sh == "circle";
    }
    cat.sprites[it.key()] = info;
  }
  return true;
}

void LoadSprites(SpriteCatalog& cat) {
  // Set before anything can fail, so a missing or broken list is tried once and not again on each
  // FindSprite call.
  cat.loaded = true;
  const std::string file = Resources::Root() + "/sprites.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;  // no sprite list: images show their colours
  std::optional<std::string> text = Resources::LoadText("sprites");
  if (!text) return;
  std::string error;
  if (!ParseSprites(*text, Where{file, &error}, cat)) {
    log::Error(error);
    // Sprites read before the error were already stored, so they are removed: the list counts as a
    // whole or not at all.
    cat.sprites.clear();
  }
}
}  // namespace

// Loads the list on first use. The pointer stays valid afterwards, because map entries do not move
// and nothing here changes the catalogue after loading. Null means there is no such sprite.
const SpriteInfo* FindSprite(const std::string& name) {
  SpriteCatalog& cat = Singleton<SpriteCatalog>();
  if (!cat.loaded) LoadSprites(cat);
  auto it = cat.sprites.find(name);
  return it == cat.sprites.end() ? nullptr : &it->second;
}

// An unknown sprite has size 0 by 0, which a listed sprite could also have; exists() tells them
// apart.
Vector2 Sprite::size() const {
  const SpriteInfo* s = FindSprite(name);
  return s ? s->size : Vector2(0, 0);
}
bool Sprite::exists() const { return FindSprite(name) != nullptr; }

// ---- animation controllers --------------------------------------------------------

namespace {

// Reads the states first, because the default and the transitions refer to them by name and are
// stored as indices. The parameters of c must already be complete for the same reason. place is
// either empty or ends in a dot, so "layers[0]." and "states" join to "layers[0].states".
bool ParseLayer(const json& lj, const std::string& place, const AnimatorController& c, AnimatorLayerDef& layer,
                const Where& w) {
  if (auto n = lj.find("name"); n != lj.end()) {
    if (!n->is_string()) return w.Fail(place + "name", "expected a text");
    layer.name = n->get<std::string>();
  }
  auto states = lj.find("states");
  if (states == lj.end() || !states->is_array() || states->empty())
    return w.Fail(place + "states", "expected a list of states");
  for (size_t i = 0; i < states->size(); ++i) {
    const json& sj = (*states)[i];
    const std::string sp = place + "states[" + std::to_string(i) + "]";
    if (!sj.is_object()) return w.Fail(sp, "expected an object");
    if (!OnlyKeys(sj, {"name", "length", "loop", "speed", "events"}, w, sp)) return false;
    AnimatorStateDef s;
    auto n = sj.find("name");
    if (n == sj.end() || !n->is_string()) return w.Fail(sp + ".name", "expected a state name");
    s.name = n->get<std::string>();
    // Transitions and the default find states by name, so a second state with the same name could
    // not be told from the first.
    if (layer.FindState(s.name) >= 0) return w.Fail(sp + ".name", "a second state called " + s.name);
    if (auto l = sj.find("length"); l != sj.end()) {
      if (!l->is_number() || l->get<float>() <= 0) return w.Fail(sp + ".length", "expected seconds above 0");
      s.length = l->get<float>();
    }
    if (auto l = sj.find("loop"); l != sj.end()) {
      if (!l->is_boolean()) return w.Fail(sp + ".loop", "expected true or false");
      s.loop = l->get<bool>();
    }
    if (auto sp2 = sj.find("speed"); sp2 != sj.end()) {
      if (!sp2->is_number()) return w.Fail(sp + ".speed", "expected a number");
      s.speed = sp2->get<float>();
    }
    if (auto ev = sj.find("events"); ev != sj.end()) {
      if (!ev->is_array()) return w.Fail(sp + ".events", "expected a list");
      for (size_t e = 0; e < ev->size(); ++e) {
        const json& ej = (*ev)[e];
        const std::string ep = sp + ".events[" + std::to_string(e) + "]";
        if (!ej.is_object()) return w.Fail(ep, "expected an object");
        if (!OnlyKeys(ej, {"time", "function", "arg"}, w, ep)) return false;
        AnimationEventDef def;
        auto t = ej.find("time");
        if (t == ej.end() || !t->is_number() || t->get<float>() < 0)
          return w.Fail(ep + ".time", "expected seconds into the clip");
        // An event beyond the end is moved to the end: time 3 in a state of length 2 becomes 2.
        // This is why the length has to be read before the events.
        def.time = std::min(t->get<float>(), s.length);
        auto f = ej.find("function");
        if (f == ej.end() || !f->is_string() || f->get<std::string>().empty())
          return w.Fail(ep + ".function", "expected a method name");
        def.function = f->get<std::string>();
        // The argument is kept as text whatever its type: "go" stays as it is, 3 becomes "3" and
        // 0.5 becomes "0.5". Integers are tested before is_number(), which is true for them as
        // well.
        if (auto a = ej.find("arg"); a != ej.end()) {
          if (a->is_string()) def.arg = a->get<std::string>();
          else if (a->is_number_integer()) def.arg = std::to_string(a->get<int64_t>());
          else if (a->is_number()) def.arg = a->dump();
          else return w.Fail(ep + ".arg", "expected a text or a number");
        }
        s.events.push_back(def);
      }
      // Puts the events in order of time whatever their order in the file. The stable sort keeps
      // the file's order for events at the same time.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    }
    // Added only once it is fully read. Its position in the list is the index that FindState gives
    // to the default and the transitions.
    layer.states.push_back(std::move(s));
  }
  if (auto d = lj.find("default"); d != lj.end()) {
    // Without this key the layer keeps the default index from its definition; a name that matches
    // no state is an error.
    if (!d->is_string() || layer.FindState(d->get<std::string>()) < 0)
      return w.Fail(place + "default", "expected the name of one of the states");
    layer.defaultState = layer.FindState(d->get<std::string>());
  }
  if (auto tr = lj.find("transitions"); tr != lj.end()) {
    if (!tr->is_array()) return w.Fail(place + "transitions", "expected a list");
    for (size_t i = 0; i < tr->size(); ++i) {
      const json& tj = (*tr)[i];
      const std::string tp = place + "transitions[" + std::to_string(i) + "]";
      if (!tj.is_object()) return w.Fail(tp, "expected an object");
      if (!OnlyKeys(tj, {"from", "to", "conditions", "exitTime", "offset", "canTransitionToSelf"}, w, tp)) return false;
      AnimatorTransitionDef t;
      auto from = tj.find("from");
      if (from == tj.end() || !from->is_string()) return w.Fail(tp + ".from", "expected a state name or \"any\"");
      // -1 stands for any state. A failed FindState is negative too, so "any" is handled before
      // the lookup, and a state that is itself called "any" cannot be named as a source.
      if (*from == "any") t.from = -1;
      else if ((t.from = layer.FindState(from->get<std::string>())) < 0)
        return w.Fail(tp + ".from", "no state called " + from->get<std::string>());
      auto to = tj.find("to");
      if (to == tj.end() || !to->is_string() || (t.to = layer.FindState(to->get<std::string>())) < 0)
        return w.Fail(tp + ".to", "expected the name of one of the states");
      if (auto e = tj.find("exitTime"); e != tj.end()) {
        if (!e->is_number() || e->get<float>() < 0) return w.Fail(tp + ".exitTime", "expected a normalised time");
        // Set because the key is present, not because of its value, so an exit time of 0 still
        // counts as one.
        t.hasExitTime = true;
        t.exitTime = e->get<float>();
      }
      if (auto o = tj.find("offset"); o != tj.end()) {
        if (!o->is_number()) return w.Fail(tp + ".offset", "expected a normalised time");
        t.offset = o->get<float>();
      }
      if (auto s = tj.find("canTransitionToSelf"); s != tj.end()) {
        if (!s->is_boolean()) return w.Fail(tp + ".canTransitionToSelf", "expected true or false");
        t.canTransitionToSelf = s->get<bool>();
      }
      if (auto cs = tj.find("conditions"); cs != tj.end()) {
        if (!cs->is_array()) return w.Fail(tp + ".conditions", "expected a list of [parameter, mode(, value)]");
        for (size_t k = 0; k < cs->size(); ++k) {
          const json& cj = (*cs)[k];
          const std::string cp = tp + ".conditions[" + std::to_string(k) + "]";
          // The size test comes first, since the later tests index the first two elements.
          if (!cj.is_array() || cj.size() < 2 || cj.size() > 3 || !cj[0].is_string() || !cj[1].is_string())
            return w.Fail(cp, "expected [parameter, mode(, value)]");
          AnimatorConditionDef cond;
          // Stored as an index into c.parameters, so that list must keep its order after parsing.
          cond.parameter = c.FindParameter(cj[0].get<std::string>());
          if (cond.parameter < 0) return w.Fail(cp, "no parameter called " + cj[0].get<std::string>());
          static const std::pair<const char*, ConditionMode> kModes[] = {
              {"if", ConditionMode::If},         {"ifnot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
              {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notequal", ConditionMode::NotEqual}};
          bool known = false;
          for (const auto& [name, mode] : kModes)
            if (cj[1] == name) {
              cond.mode = mode;
              known = true;
            }
          if (!known) return w.Fail(cp, "unknown mode " + cj[1].get<std::string>());
          const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
          const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
          const bool needsValue = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
          // Bool and trigger parameters take only "if" and "ifnot", numbers only the comparing
          // modes. So the two flags must differ: a trigger with "greater" has both true and an int
          // with "if" has both false, and both are refused, while a float with "less" passes.
          if (flag == needsValue) return w.Fail(cp, "mode " + cj[1].get<std::string>() + " does not fit the parameter's type");
          // For "if" and "ifnot" a third element is allowed by the size test but not read.
          if (needsValue) {
            if (cj.size() != 3 || !cj[2].is_number()) return w.Fail(cp, "expected a number to compare with");
            cond.value = cj[2].get<float>();
          }
          t.conditions.push_back(cond);
        }
      }
      if (!t.hasExitTime && t.conditions.empty()) return w.Fail(tp, "a transition needs conditions or an exit time");
      layer.transitions.push_back(t);
    }
  }
  return true;
}

}  // namespace

// Accepts two layouts: a "layers" list, or the keys of a single layer at the top level. Parameters
// are read first in both, because conditions look them up by name. Entries are appended, so out
// should be a fresh controller.
bool AnimatorController::Parse(const std::string& text, const std::string& file, AnimatorController& out,
                               std::string& error) {
  const Where w{file, &error};
  json j;
  if (!ParseJson(text, w, j)) return false;
  if (!OnlyKeys(j, {"parameters", "layers", "states", "transitions", "default", "name"}, w, "")) return false;
  if (auto ps = j.find("parameters"); ps != j.end()) {
    if (!ps->is_array()) return w.Fail("parameters", "expected a list");
    for (size_t i = 0; i < ps->size(); ++i) {
      const json& pj = (*ps)[i];
      const std::string place = "parameters[" + std::to_string(i) + "]";
      if (!pj.is_object()) return w.Fail(place, "expected an object");
      if (!OnlyKeys(pj, {"name", "type", "default"}, w, place)) return false;
      AnimatorParameterDef p;
      auto n = pj.find("name");
      if (n == pj.end() || !n->is_string()) return w.Fail(place + ".name", "expected a name");
      p.name = n->get<std::string>();
      // Conditions find a parameter by its name, so a duplicate would make the reference
      // ambiguous.
      if (out.FindParameter(p.name) >= 0) return w.Fail(place + ".name", "a second parameter called " + p.name);
      auto t = pj.find("type");
      if (t == pj.end() || !t->is_string()) return w.Fail(place + ".type", "expected bool, int, float or trigger");
      if (*t == "bool") p.type = AnimatorParameterType::Bool;
      else if (*t == "int") p.type = AnimatorParameterType::Int;
      else if (*t == "float") p.type = AnimatorParameterType::Float;
      else if (*t == "trigger") p.type = AnimatorParameterType::Trigger;
      else return w.Fail(place + ".type", "expected bool, int, float or trigger");
      // The default has to fit the type read just above: an int refuses 1.5, while a float accepts
      // 2. No branch matches a trigger, so giving one a default is an error.
      if (auto d = pj.find("default"); d != pj.end()) {
        if (p.type == AnimatorParameterType::Bool && d->is_boolean()) p.defaultBool = d->get<bool>();
        else if (p.type == AnimatorParameterType::Int && d->is_number_integer()) p.defaultInt = d->get<int>();
        else if (p.type == AnimatorParameterType::Float && d->is_number()) p.defaultFloat = d->get<float>();
        else return w.Fail(place + ".default", "does not fit the parameter's type");
      }
      out.parameters.push_back(p);
    }
  }
  if (auto layers = j.find("layers"); layers != j.end()) {
    // The "layers" branch does not read these keys, so mixing the two layouts is refused instead
    // of dropping part of the file.
    if (j.contains("states") || j.contains("transitions") || j.contains("default"))
      return w.Fail("", "give either \"layers\" or one layer's \"states\", not both");
    if (!layers->is_array() || layers->empty()) return w.Fail("layers", "expected a list of layers");
    for (size_t i = 0; i < layers->size(); ++i) {
      const json& lj = (*layers)[i];
      const std::string place = "layers[" + std::to_string(i) + "]";
      if (!lj.is_object()) return w.Fail(place, "expected an object");
      if (!OnlyKeys(lj, {"name", "default", "states", "transitions"}, w, place)) return false;
      AnimatorLayerDef layer;
      if (!ParseLayer(lj, place + ".", out, layer, w)) return false;
      out.layers.push_back(std::move(layer));
    }
  } else {
    AnimatorLayerDef layer;
    // Set before ParseLayer, which replaces it if the file has a "name". In this layout the
    // top-level name therefore belongs to the layer, while Load names the controller after its
    // path.
    layer.name = "Base Layer";
    if (!ParseLayer(j, "", out, layer, w)) return false;
    out.layers.push_back(std::move(layer));
  }
  return true;
}

// Returns null for a missing or malformed controller and caches that result too. Only a parse
// error is logged here; when there is no text, this method adds no message of its own.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  auto& cache = Singleton<Cache<AnimatorController>>().byPath;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<AnimatorController> c;
  const std::string file = path + ".controller";
  if (std::optional<std::string> text = Resources::LoadText(file)) {
    c = std::make_shared<AnimatorController>();
    const size_t slash = path.find_last_of('/');
    c->name = slash == std::string::npos ? path : path.substr(slash + 1);
    c->path = path;
    std::string error;
    if (!Parse(*text, Resources::Root() + "/" + file + ".json", *c, error)) {
      log::Error(error);
      // The error may come after some parameters or layers were stored, so the partly filled
      // controller is dropped.
      c.reset();
    }
  }
  cache[path] = c;
  return c;
}

}  // namespace engine
