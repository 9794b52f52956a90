#pragma once
// Presentation data of the 3D scene: materials, renderers with meshes,
// lights, render settings (fog, ambient light, sky, sun), particle systems
// and trails. Headless they are data that code and tests read; the window
// draws them (meshes lit with their material colour, fog, the camera's
// background). Animation controllers are in animator.h.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};
  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& b) const;
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// A material: a name, a shader name, and named colour, float and texture
// properties ("_Color" is the main colour, "_MainTex" the main texture).
// Materials are shared by every renderer that uses them; a renderer's
// material() is its own copy, named like the original plus " (Instance)".
class Material {
 public:
  explicit Material(std::string name = "Default-Material", std::string shader = "Standard");
  Material(const Material& other) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  std::string shader;

  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float v) { floats_[property] = v; }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  void SetInt(const std::string& property, int v) { SetFloat(property, static_cast<float>(v)); }
  bool HasProperty(const std::string& property) const;

  // Textures by name (an image the window may draw; headless only a name).
  std::string GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, const std::string& texture) { Tex(property).name = texture; }
  Vector2 GetTextureOffset(const std::string& property) const;
  void SetTextureOffset(const std::string& property, const Vector2& v) { Tex(property).offset = v; }
  Vector2 GetTextureScale(const std::string& property) const;
  void SetTextureScale(const std::string& property, const Vector2& v) { Tex(property).scale = v; }
  std::string mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const std::string& t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& v) { SetTextureOffset("_MainTex", v); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& v) { SetTextureScale("_MainTex", v); }

  // A material by resource path: assets/resources/<path>.material.json, read
  // once per world and shared. A missing or malformed file logs an error and
  // gives a plain white material named after the path (never null).
  static MaterialPtr Load(const std::string& path);
  // Whether a material file exists for the path.
  static bool Exists(const std::string& path);
  // The resource path it was loaded from (kept by its copies); empty for one made in code.
  const std::string& resourcePath() const { return resourcePath_; }

 private:
  std::string resourcePath_;
  struct TextureProperty {
    std::string name;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  TextureProperty& Tex(const std::string& property) { return textures_[property]; }
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, TextureProperty> textures_;
};

// A component field naming a shared material by resource path, resolved on
// first use. Content writes the path: "mat": "Materials/PBox_02_A".
struct MaterialRef {
  std::string path;
  MaterialRef() = default;
  MaterialRef(std::string p) : path(std::move(p)) {}
  MaterialRef(const char* p) : path(p) {}
  // A material in hand; copies of the component get its resource path.
  MaterialRef(MaterialPtr m);
  Material* get() const { return shared().get(); }
  const MaterialPtr& shared() const;
  Material* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  mutable MaterialPtr ptr_;
  mutable std::string resolved_;
};
template <> struct FieldTraits<MaterialRef> {
  static FieldRef Make(MaterialRef& m) { return {FieldKind::String, &m.path}; }
};

// Shapes a renderer can draw: the engine's primitives (box 1x1x1, sphere
// diameter 1, capsule 1 wide and 2 high, cylinder 1 wide and 2 high, quad
// 1x1 facing -z, plane 10x10 facing +y), or a model file.
enum class PrimitiveMesh : uint8_t { None, Box, Sphere, Capsule, Cylinder, Quad, Plane };

// Base of everything drawn in 3D. Each slot of `materials` holds a shared
// material until material()/materials() is read, which gives the slot its
// own copy (once).
class Renderer : public Behaviour {
 public:
  // Whether other objects' shadows fall on it (data only: the window draws no shadows).
  bool receiveShadows = true;

  template <class V> void Fields(V& v) {
    v("materials", shared_);
    v("receiveShadows", receiveShadows);
  }

  // Shared materials.
  Material* sharedMaterial() const;
  MaterialPtr sharedMaterialPtr() const;
  void SetSharedMaterial(MaterialPtr m);
  std::vector<MaterialPtr> sharedMaterials() const;
  void SetSharedMaterials(const std::vector<MaterialPtr>& list);
  // The renderer's own copies (made on first read, named "<name> (Instance)").
  Material* material();
  std::vector<Material*> materials();
  // Puts a material into slot 0; reading material() afterwards copies it.
  void SetMaterial(MaterialPtr m);
  int materialCount() const { return static_cast<int>(shared_.size()); }
  // The slots as drawn: shared materials, or the renderer's own copies.
  const std::vector<MaterialRef>& materialSlots() const { return shared_; }

  // The drawn shape's box in local space, and in world space.
  virtual Bounds localBounds() const { return {}; }
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  std::vector<MaterialRef> shared_;
  std::vector<char> owned_;  // slot holds this renderer's own copy
};

// A part of a model file: a primitive with a local pose and a material slot.
struct ModelPart {
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  int material = 0;
};
struct Model {
  std::string name;
  std::vector<ModelPart> parts;
  Bounds bounds;
  // assets/resources/<path>.model.json: {"parts": [{"mesh": "box", "position":
  // [x,y,z], "rotation": [x,y,z], "scale": [x,y,z], "material": 0}, ...]}.
  // Null (with an error naming the file) when missing or malformed.
  static std::shared_ptr<const Model> Load(const std::string& path);
};

// A renderer of one mesh: "box", "sphere", "capsule", "cylinder", "quad",
// "plane", or a model's resource path.
class MeshRenderer : public Renderer {
 public:
  std::string mesh = "box";

  template <class V> void Fields(V& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
  }

  PrimitiveMesh primitive() const;        // None for a model
  std::shared_ptr<const Model> model() const;  // null for a primitive
  Bounds localBounds() const override;

 private:
  mutable std::string parsed_;
  mutable PrimitiveMesh primitive_ = PrimitiveMesh::Box;
  mutable std::shared_ptr<const Model> model_;
  void Parse() const;
};

// A trail left behind a moving object; the window draws none yet.
class TrailRenderer : public Renderer {
 public:
  float time = 5;
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  bool emitting = true;

  template <class V> void Fields(V& v) {
    Renderer::Fields(v);
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("widthMultiplier", widthMultiplier);
    v("emitting", emitting);
  }
  void Clear() { cleared_ = true; }
  bool cleared() const { return cleared_; }

 private:
  bool cleared_ = false;
};

enum class LightType : uint8_t { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;

  template <class V> void Fields(V& v) {
    v("lightType", type);  // "type" names the component in content files
    v("color", color);
    v("intensity", intensity);
    v("range", range);
    v("spotAngle", spotAngle);
  }
  void OnEnable() override;
  void OnDisable() override;
};

enum class FogMode : uint8_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode : uint8_t { Skybox = 0, Trilight = 1, Flat = 3 };

// The scene's look (fog, ambient light, sky material, sun). Every scene load
// resets it to the defaults; a SceneRenderSettings component in the scene
// sets the scene's own.
class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool on);
  static FogMode fogMode();
  static void SetFogMode(FogMode m);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
  static float fogDensity();
  static void SetFogDensity(float d);

  static AmbientMode ambientMode();
  static void SetAmbientMode(AmbientMode m);
  // ambientLight is the sky colour.
  static Color ambientLight() { return ambientSkyColor(); }
  static void SetAmbientLight(const Color& c) { SetAmbientSkyColor(c); }
  static Color ambientSkyColor();
  static void SetAmbientSkyColor(const Color& c);
  static Color ambientEquatorColor();
  static void SetAmbientEquatorColor(const Color& c);
  static Color ambientGroundColor();
  static void SetAmbientGroundColor(const Color& c);
  static float ambientIntensity();
  static void SetAmbientIntensity(float v);

  static MaterialPtr skybox();
  static void SetSkybox(MaterialPtr m);
  static Light* sun();
  static void SetSun(Light* light);

  static void Reset();
};

// Sets the render settings when the scene wakes.
class SceneRenderSettings : public Behaviour {
 public:
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  float fogDensity = 0.01f;
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
  float ambientIntensity = 1;
  MaterialRef skybox;
  Ref<Light> sun;

  template <class V> void Fields(V& v) {
    v("fog", fog);
    v("fogMode", fogMode);
    v("fogColor", fogColor);
    v("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance);
    v("fogDensity", fogDensity);
    v("ambientMode", ambientMode);
    v("ambientSkyColor", ambientSkyColor);
    v("ambientEquatorColor", ambientEquatorColor);
    v("ambientGroundColor", ambientGroundColor);
    v("ambientIntensity", ambientIntensity);
    v("skybox", skybox);
    v("sun", sun);
  }
  void Awake() override;
};

// A particle effect. Play starts it from the beginning (or goes on when it
// plays); it plays `duration` seconds, then again when it loops; a stopped or
// finished effect is not playing. Particles are not simulated: the window
// shows a playing effect as a small burst of its start colour.
class ParticleSystem : public Behaviour {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  Color startColor = Color::white();
  float startSize = 1;

  template <class V> void Fields(V& v) {
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("simulationSpeed", simulationSpeed);
    v("useUnscaledTime", useUnscaledTime);
    v("startColor", startColor);
    v("startSize", startSize);
  }

  // With children: every particle system in the object's tree.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  bool isEmitting() const;
  // Seconds into the current loop.
  float time() const;
  // How many times Play started it (tests).
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State : uint8_t { Stopped, Playing, Paused };
  double Now() const;
  double Elapsed() const;
  template <class F> void ForTree(bool withChildren, F&& f);
  State state_ = State::Stopped;
  double startedAt_ = 0;
  double pausedElapsed_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
