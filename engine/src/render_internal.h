#pragma once
// Private parts of the presentation data: the world's lists of renderers and
// lights, the render settings, and the asset files (materials, models,
// sprites, animation controllers). Engine sources only.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/instance.h"
#include "engine/render.h"
#include "engine/system.h"
#include "engine/ui_widgets.h"

namespace engine {

struct RenderSettingsState {
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSky{0.212f, 0.227f, 0.259f, 1};
  Color ambientEquator{0.114f, 0.125f, 0.133f, 1};
  Color ambientGround{0.047f, 0.043f, 0.035f, 1};
  float ambientIntensity = 1;
  MaterialPtr skybox;
  Ref<Light> sun;
};

// Renderers, lights and particle systems that are enabled in the world.
class RenderSystem final : public System {
 public:
  void SceneUnloading() override;
  std::vector<Renderer*> renderers;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particles;
  RenderSettingsState settings;
};
RenderSystem& Renders();
RenderSystem* FindRenders();

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

// Animators that are enabled in the world; advanced after Update.
class AnimatorSystem final : public System {
 public:
  void AfterUpdate() override;
  std::vector<Ref<Animator>> animators;
  std::vector<Ref<Animator>> scratch;  // AfterUpdate's copy of the list
};

// A sprite of assets/resources/sprites.json.
struct SpriteInfo {
  Color color = Color::white();
  Vector2 size{0, 0};
  std::string file;   // a BMP picture under assets/resources (empty: a plain colour)
  bool circle = false;
};
// The sprite list of the current world (null for an unknown name).
const SpriteInfo* FindSprite(const std::string& name);

// Asset files, parsed (render_assets.cpp). Each returns false with a message.
bool ParseMaterialFile(const std::string& text, const std::string& file, Material& out, std::string& error);
bool ParseModelFile(const std::string& text, const std::string& file, Model& out, std::string& error);
bool ParsePrimitiveName(const std::string& name, PrimitiveMesh& out);
// The unit box of a primitive.
Bounds PrimitiveBounds(PrimitiveMesh m);

}  // namespace engine
