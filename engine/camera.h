#pragma once
// Cameras, point conversions, and virtual cameras with a blending brain.
//
// A camera looks along its transform's forward (+Z), Y up. Screen points are
// pixels with the origin bottom-left (Input::screenSize(): 1080 x 1920
// headless); viewport points run 0..1 over the camera's rect. The z of a
// screen or viewport point is the depth in world units in front of the
// camera, along its forward axis.
//
// Virtual cameras are poses the real camera can be handed to: a CameraBrain
// on the camera follows the live one (the highest priority among the enabled
// virtual cameras; among equals the one enabled last), cutting to the first
// and blending to each later one with its default blend, in LateUpdate.
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ray.h"
#include "engine/ref.h"

namespace engine {

enum class CameraClearFlags : uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
 public:
  // The first enabled, active camera tagged "MainCamera" (in the order they were enabled), or null.
  static Camera* main();

  bool orthographic = false;
  float fieldOfView = 60;       // vertical, degrees
  float orthographicSize = 5;   // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vector4 rect{0, 0, 1, 1};     // viewport on the screen: x, y, width, height (0..1)
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The viewport in screen pixels: x, y, width, height.
  Vector4 pixelRect() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the camera (its near plane for a perspective camera) through the point.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // For drawing: OpenGL conventions (camera space looks down -Z, clip z in -1..1).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  template <class V> void Fields(V& v) {
    v("orthographic", orthographic); v("fieldOfView", fieldOfView); v("orthographicSize", orthographicSize);
    v("nearClipPlane", nearClipPlane); v("farClipPlane", farClipPlane); v("rect", rect); v("depth", depth);
    v("clearFlags", clearFlags); v("backgroundColor", backgroundColor);
  }

  void OnEnable() override;
  void OnDisable() override;
};

class VirtualCamera final : public Behaviour {
 public:
  int32_t priority = 10;

  // Whether a brain currently follows this camera (blending to it counts).
  bool isLive() const;

  template <class V> void Fields(V& v) { v("priority", priority); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraBrain;
  friend struct CameraRegistry;
  uint64_t enabledSerial_ = 0;
};

enum class CameraBlendStyle : uint8_t { Cut = 0, EaseInOut = 1, EaseIn = 2, EaseOut = 3, Linear = 4 };

struct CameraBlend {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;  // seconds
  // Blend weight of the incoming camera at normalised time t (0..1).
  float Evaluate(float t) const;
};

class CameraBrain final : public Behaviour {
 public:
  CameraBlend defaultBlend;
  bool ignoreTimeScale = false;

  // The live virtual camera, or null.
  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }

  template <class V> void Fields(V& v) {
    v("defaultBlendStyle", defaultBlend.style); v("defaultBlendTime", defaultBlend.time);
    v("ignoreTimeScale", ignoreTimeScale);
  }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> from_;   // the camera blended away from, while it lasts
  Vector3 fromPosition_{0, 0, 0};
  Quaternion fromRotation_{1, 0, 0, 0};
  CameraBlend blend_;
  float elapsed_ = 0;
  bool blending_ = false;
  bool hadLive_ = false;  // cut to the first live camera, blend to the later ones
};

}  // namespace engine
