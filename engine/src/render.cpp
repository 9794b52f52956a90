// Materials, renderers, lights, render settings, particle systems and trails.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "render_internal.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer)
ENGINE_REGISTER(TrailRenderer)
ENGINE_REGISTER(Light)
ENGINE_REGISTER(SceneRenderSettings)
ENGINE_REGISTER(ParticleSystem)

RenderSystem& Renders() { return GetSystem<RenderSystem>(); }
// Unlike with Renders(), callers test this result for null, so the OnDisable methods can run when
// there is no render system to leave.
RenderSystem* FindRenders() { return static_cast<RenderSystem*>(detail::FindSystem(typeid(RenderSystem))); }

// Going back to the defaults keeps one scene's fog, ambient light, skybox and sun from carrying
// over into the next.
void RenderSystem::SceneUnloading() { settings = RenderSettingsState{}; }

// ---- Bounds -------------------------------------------------------------------

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
// Two opposite corners are enough, because the box is aligned to the axes.
void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}
// Points exactly on a face count as inside.
bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}
// Boxes that merely touch count as intersecting; a gap on a single axis is enough to keep them
// apart.
bool Bounds::Intersects(const Bounds& b) const {
  const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
  return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

// ---- Material -------------------------------------------------------------------

Material::Material(std::string n, std::string s) : name(std::move(n)), shader(std::move(s)) {}

// An unset colour reads as white and an unset float as 0, without an error; HasProperty tells a
// missing value from a stored one.
Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}
float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}
bool Material::HasProperty(const std::string& property) const {
  return colors_.count(property) || floats_.count(property) || textures_.count(property);
}
std::string Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? std::string() : it->second.name;
}
Vector2 Material::GetTextureOffset(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Vector2(0, 0) : it->second.offset;
}
// The fallback scale is 1 while the fallback offset is 0, so a texture without an entry is neither
// stretched nor shifted.
Vector2 Material::GetTextureScale(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Vector2(1, 1) : it->second.scale;
}

namespace {
struct MaterialCache {
  std::map<std::string, MaterialPtr> byPath;
};
std::string LastPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Does not return null: a missing or malformed file is logged and gives a plain material instead.
// That fallback is cached too, so the error appears once per path. Callers with the same path
// share one object, and a change made through it shows up for all of them.
MaterialPtr Material::Load(const std::string& path) {
  auto& cache = Singleton<MaterialCache>().byPath;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto m = std::make_shared<Material>(LastPart(path));
  m->resourcePath_ = path;
  const std::string file = path + ".material";
  std::optional<std::string> text;
  if (Exists(path)) text = Resources::LoadText(file);
  if (text) {
    std::string error;
    if (!ParseMaterialFile(*text, Resources::Root() + "/" + file + ".json", *m, error)) {
      // The parser writes into the material as it reads, so a failure halfway may leave some
      // values set; a fresh material drops them.
      log::Error(error);
      *m = Material(LastPart(path));
      // The assignment above replaced the path as well, and a MaterialRef made from this pointer
      // takes its path from here.
      m->resourcePath_ = path;
    }
  } else {
    log::Error("no material " + path + " (" + Resources::Root() + "/" + file + ".json); using a white one");
  }
  cache[path] = m;
  return m;
}

bool Material::Exists(const std::string& path) {
  // With an error_code, a file system failure counts as "does not exist" instead of throwing.
  std::error_code ec;
  return Resources::IsSafePath(path) && std::filesystem::exists(Resources::Root() + "/" + path + ".material.json", ec);
}

// Members are initialised in declaration order, so path must be declared before ptr_: it reads m,
// which ptr_ then moves from. Setting resolved_ to path stops shared() from loading over the
// pointer given here.
MaterialRef::MaterialRef(MaterialPtr m) : path(m ? m->resourcePath() : std::string()), ptr_(std::move(m)), resolved_(path) {}

// Loads lazily: when path has changed since the last call, or when there is a path but no pointer
// yet. A material built at run time has an empty path that matches resolved_, so its pointer is
// returned as it is.
const MaterialPtr& MaterialRef::shared() const {
  if (resolved_ != path || (!ptr_ && !path.empty())) {
    resolved_ = path;
    ptr_ = path.empty() ? nullptr : Material::Load(path);
  }
  return ptr_;
}

// ---- Renderer -----------------------------------------------------------------

MaterialPtr Renderer::sharedMaterialPtr() const { return shared_.empty() ? nullptr : shared_[0].shared(); }
Material* Renderer::sharedMaterial() const { return sharedMaterialPtr().get(); }

// Replaces slot 0 only, creating it if needed. Clearing its mark makes the next material() call
// copy the new material instead of handing out the shared one.
void Renderer::SetSharedMaterial(MaterialPtr m) {
  if (shared_.empty()) shared_.emplace_back();
  // owned_ runs parallel to shared_, with 1 for a slot that holds this renderer's private copy.
  // Resizing keeps the existing marks and gives new slots 0.
  owned_.resize(shared_.size(), 0);
  shared_[0] = MaterialRef(std::move(m));
  owned_[0] = 0;
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const {
  std::vector<MaterialPtr> out;
  for (const MaterialRef& r : shared_) out.push_back(r.shared());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<MaterialPtr>& list) {
  shared_.clear();
  for (const MaterialPtr& m : list) shared_.emplace_back(m);
  owned_.assign(shared_.size(), 0);
}

void Renderer::SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

// Gives each slot its own copy the first time it is asked for, so edits do not reach other
// renderers that use the same material. Later calls return the same copies. The raw pointers are
// owned by the slots and may dangle once a slot is replaced.
std::vector<Material*> Renderer::materials() {
  owned_.resize(shared_.size(), 0);
  std::vector<Material*> out;
  for (size_t i = 0; i < shared_.size(); ++i) {
    if (!owned_[i]) {
      const MaterialPtr& original = shared_[i].shared();
      auto copy = std::make_shared<Material>(original ? *original : Material());
      copy->name = (original ? original->name : std::string("Default-Material")) + " (Instance)";
      // original refers to the pointer inside this slot, so it must not be used after this
      // assignment. The new reference counts as resolved, so shared() returns the copy and not the
      // cached material.
      shared_[i] = MaterialRef(std::move(copy));
      owned_[i] = 1;
    }
    out.push_back(shared_[i].get());
  }
  return out;
}

// An empty renderer first gets a default material, so that index 0 exists. The call goes through
// materials(), so the other slots get their own copies as well.
Material* Renderer::material() {
  if (shared_.empty()) SetSharedMaterial(std::make_shared<Material>());
  return materials()[0];
}

// Moves the eight corners of the local box into world space and boxes them again. The result stays
// axis-aligned, so it can be larger than the mesh: a unit cube turned 45 degrees about y becomes
// about 1.41 wide.
Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const glm::mat4 m = transform()->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the low or high side of x, y and z: i = 5 is binary 101 and gives hi.x,
    // lo.y, hi.z.
    const Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const Vector3 w(m * Vector4(corner, 1));
    // Starting at the first corner with no size keeps the default Bounds value out of the result.
    if (i == 0) out = Bounds(w, Vector3(0, 0, 0));
    else out.Encapsulate(w);
  }
  return out;
}

void Renderer::OnEnable() { AddUnique(Renders().renderers, this); }
void Renderer::OnDisable() {
  if (RenderSystem* r = FindRenders()) RemoveItem(r->renderers, static_cast<Renderer*>(this));
}

// ---- MeshRenderer ---------------------------------------------------------------

void MeshRenderer::Parse() const {
  // The cached result holds while the name is unchanged and led to a shape or a model. A name that
  // gave neither is looked up again, and Model::Load then answers from its cache.
  if (parsed_ == mesh && (primitive_ != PrimitiveMesh::None || model_)) return;
  parsed_ = mesh;
  model_.reset();
  // Built-in names come first, so a model file called "box" is not reached through this field.
  if (ParsePrimitiveName(mesh, primitive_)) return;
  // A failed name lookup leaves primitive_ untouched, so the shape of the previous mesh has to be
  // cleared here.
  primitive_ = PrimitiveMesh::None;
  model_ = Model::Load(mesh);
}

PrimitiveMesh MeshRenderer::primitive() const {
  Parse();
  return primitive_;
}

std::shared_ptr<const Model> MeshRenderer::model() const {
  Parse();
  return model_;
}

Bounds MeshRenderer::localBounds() const {
  Parse();
  if (model_) return model_->bounds;
  return PrimitiveBounds(primitive_);
}

// ---- Light ------------------------------------------------------------------------

void Light::OnEnable() { AddUnique(Renders().lights, this); }
void Light::OnDisable() {
  if (RenderSystem* r = FindRenders()) RemoveItem(r->lights, this);
}

// ---- RenderSettings ---------------------------------------------------------------

namespace {
// The accessors below share this one state, which SceneUnloading sets back to defaults.
RenderSettingsState& RS() { return Renders().settings; }
}  // namespace

bool RenderSettings::fog() { return RS().fog; }
void RenderSettings::SetFog(bool on) { RS().fog = on; }
FogMode RenderSettings::fogMode() { return RS().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { RS().fogMode = m; }
Color RenderSettings::fogColor() { return RS().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { RS().fogColor = c; }
float RenderSettings::fogStartDistance() { return RS().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { RS().fogStart = d; }
float RenderSettings::fogEndDistance() { return RS().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { RS().fogEnd = d; }
float RenderSettings::fogDensity() { return RS().fogDensity; }
void RenderSettings::SetFogDensity(float d) { RS().fogDensity = d; }
AmbientMode RenderSettings::ambientMode() { return RS().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode m) { RS().ambientMode = m; }
Color RenderSettings::ambientSkyColor() { return RS().ambientSky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { RS().ambientSky = c; }
Color RenderSettings::ambientEquatorColor() { return RS().ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { RS().ambientEquator = c; }
Color RenderSettings::ambientGroundColor() { return RS().ambientGround; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { RS().ambientGround = c; }
float RenderSettings::ambientIntensity() { return RS().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float v) { RS().ambientIntensity = v; }
MaterialPtr RenderSettings::skybox() { return RS().skybox; }
void RenderSettings::SetSkybox(MaterialPtr m) { RS().skybox = std::move(m); }
Light* RenderSettings::sun() { return RS().sun.get(); }
void RenderSettings::SetSun(Light* light) { RS().sun = light; }
void RenderSettings::Reset() { RS() = RenderSettingsState{}; }

// Copies the component's fields once. Later edits to them do not reach the shared state, and if
// several of these components wake up, the last one wins.
void SceneRenderSettings::Awake() {
  RenderSettingsState& s = RS();
  s.fog = fog;
  s.fogMode = fogMode;
  s.fogColor = fogColor;
  s.fogStart = fogStartDistance;
  s.fogEnd = fogEndDistance;
  s.fogDensity = fogDensity;
  s.ambientMode = ambientMode;
  s.ambientSky = ambientSkyColor;
  s.ambientEquator = ambientEquatorColor;
  s.ambientGround = ambientGroundColor;
  s.ambientIntensity = ambientIntensity;
  s.skybox = skybox.path.empty() ? nullptr : skybox.shared();
  s.sun = sun.get();
}

// ---- ParticleSystem ---------------------------------------------------------------

double ParticleSystem::Now() const { return useUnscaledTime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }

double ParticleSystem::Elapsed() const {
  switch (state_) {
    // Start 10, now 13 and speed 2 give 6 simulated seconds. A negative speed counts as 0.
    case State::Playing: return (Now() - startedAt_) * std::max(0.0f, simulationSpeed);
    case State::Paused: return pausedElapsed_;
    case State::Stopped: return 0;
  }
  return 0;
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren) {
    f(this);
    return;
  }
  std::vector<ParticleSystem*> all;
  gameObject()->GetComponentsInChildren(all);
  // The caller itself has to be included even if the search did not return it. Collecting the list
  // first also means f does not run in the middle of the search.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* p : all) f(p);
}

// A paused system resumes, a running one is left alone, and a stopped or finished one starts from
// zero.
void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    if (p->state_ == State::Paused) {
      const float speed = std::max(1e-6f, p->simulationSpeed);
      // Moves the start back so that Elapsed() continues where it paused: 6 seconds at speed 2,
      // resumed at 20, give a start of 17, and (20 - 17) * 2 is 6 again. The lower limit on speed
      // avoids dividing by zero.
      p->startedAt_ = p->Now() - p->pausedElapsed_ / speed;
      p->state_ = State::Playing;
      return;
    }
    // A one-shot effect past its end still has the Playing state, but isPlaying() is false for it,
    // so it restarts here.
    if (p->isPlaying()) return;
    p->state_ = State::Playing;
    p->startedAt_ = p->Now();
    ++p->playCount_;
    AddUnique(Renders().particles, p);
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) { p->state_ = State::Stopped; });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    if (p->state_ != State::Playing) return;
    // Must come before the state change, because Elapsed() would otherwise return the old
    // pausedElapsed_.
    p->pausedElapsed_ = p->Elapsed();
    p->state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem* p) {
    if (p->state_ == State::Paused) p->pausedElapsed_ = 0;
  });
}

// Particles outlive the emission: with duration 5 and lifetime 2, a one-shot system is playing
// until 7 but emitting only until 5.
bool ParticleSystem::isPlaying() const {
  if (state_ != State::Playing) return false;
  return loop || Elapsed() < static_cast<double>(duration) + std::max(0.0f, startLifetime);
}

bool ParticleSystem::isEmitting() const {
  if (state_ != State::Playing) return false;
  return loop || Elapsed() < duration;
}

// With duration 5 and 12 seconds elapsed, a looping system reports 2 and a one-shot reports 5. The
// duration test keeps fmod from dividing by zero.
float ParticleSystem::time() const {
  const double e = Elapsed();
  if (duration <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(e, static_cast<double>(duration)));
  return static_cast<float>(std::min(e, static_cast<double>(duration)));
}

void ParticleSystem::OnEnable() {
  // Starts this system alone, since child systems have their own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  if (RenderSystem* r = FindRenders()) RemoveItem(r->particles, this);
}

}  // namespace engine
