// Cameras: point conversions, the main camera, virtual cameras and the brain.
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ease.h"
#include "engine/gameobject.h"
#include "engine/input.h"
#include "engine/registry.h"
#include "engine/system.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

// Converts points between world, viewport and screen space, and drives a camera from the virtual
// camera that should be live. Cameras, virtual cameras and brains enter the world's CameraRegistry
// when enabled and leave it when disabled. Each LateUpdate a brain asks the registry for the best
// virtual camera, starts a cut or a blend if it changed, and writes the resulting pose to its own
// transform. The conversions read that transform, so they follow the brain's result once it has
// run.
ENGINE_REGISTER(Camera)
ENGINE_REGISTER(VirtualCamera)
ENGINE_REGISTER(CameraBrain)

// The enabled cameras, virtual cameras and brains of a world, in the order they were enabled.
struct CameraRegistry final : System {
  // Raw pointers, not owned: OnDisable must remove them, or the walks over these lists would
  // follow dangling ones.
  std::vector<Camera*> cameras;
  std::vector<VirtualCamera*> virtualCameras;
  std::vector<CameraBrain*> brains;
  uint64_t serial = 0;

  template <class T>
  static void Drop(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
  static CameraRegistry* Find() { return static_cast<CameraRegistry*>(detail::FindSystem(typeid(CameraRegistry))); }

  VirtualCamera* Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras) {
      if (!v->isActiveAndEnabled()) continue;
      // The highest priority wins, and a tie goes to the one enabled last: at priority 10 with
      // serials 3 and 5, serial 5 is live.
      if (!best || v->priority > best->priority ||
          (v->priority == best->priority && v->enabledSerial_ > best->enabledSerial_))
        best = v;
    }
    return best;
  }
};

namespace {

float TanHalfFov(const Camera& c) { return std::tan(glm::radians(c.fieldOfView) * 0.5f); }

// Keeps a depth away from zero, with its sign.
float SafeDepth(float z) {
  constexpr float kTiny = 1e-6f;
  if (std::abs(z) >= kTiny) return z;
  return z < 0 ? -kTiny : kTiny;
}

}  // namespace

// ---- Camera ---------------------------------------------------------------------

Camera* Camera::main() {
  CameraRegistry* r = CameraRegistry::Find();
  if (!r) return nullptr;
  // With several tagged cameras, the one enabled first is the main one.
  for (Camera* c : r->cameras)
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() { GetSystem<CameraRegistry>().cameras.push_back(this); }
void Camera::OnDisable() {
  if (CameraRegistry* r = CameraRegistry::Find()) CameraRegistry::Drop(r->cameras, this);
}

Vector4 Camera::pixelRect() const {
  Vector2 screen = Input::screenSize();
  // rect holds fractions of the screen as x, y, width, height: (0.5, 0, 0.5, 1) on 1920x1080 gives
  // (960, 0, 960, 1080).
  return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y};
}

float Camera::aspect() const {
  Vector4 r = pixelRect();
  // An empty viewport gives 1, which keeps the divisions by the aspect finite.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  // The inverse rotation takes the offset into camera space, with z as the depth ahead. The
  // transform's scale plays no part.
  Vector3 q = glm::conjugate(t->rotation()) * (world - t->position());
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize;
    return {0.5f + 0.5f * q.x / (h * a), 0.5f + 0.5f * q.y / h, q.z};
  }
  // A point in the camera's own plane would divide by zero. Only the divisor is adjusted; the z
  // returned is the true depth.
  float z = SafeDepth(q.z);
  float th = TanHalfFov(*this);
  // With a 90 degree field of view and aspect 1, the point (2, 0, 4) in camera space gives x = 0.5
  // + 0.5 * 2 / 4 = 0.75.
  return {0.5f + 0.5f * q.x / (z * th * a), 0.5f + 0.5f * q.y / (z * th), q.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const Transform* t = transform();
  float a = aspect();
  // Undoes WorldToViewportPoint: 0..1 becomes -1..1 and is scaled by the half size of the view at
  // depth v.z. In perspective a depth of 0 gives the camera's position for any x and y.
  float nx = (v.x - 0.5f) * 2.0f, ny = (v.y - 0.5f) * 2.0f;
  Vector3 q;
  if (orthographic) {
    q = {nx * orthographicSize * a, ny * orthographicSize, v.z};
  } else {
    float th = TanHalfFov(*this);
    q = {nx * v.z * th * a, ny * v.z * th, v.z};
  }
  return t->position() + t->rotation() * q;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Vector4 r = pixelRect();
  return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Vector4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // Rays start on the near plane. Orthographic rays all run along forward, while perspective ones
  // fan out from the camera's position, which needs nearClipPlane above 0, or the direction would
  // be a zero vector.
  Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(onNear, transform()->forward());
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  glm::mat4 view = glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(glm::mat4(1), -t->position());
  // Depth grows along +z here, but glm's default projections look down -z, so z is flipped: a
  // point 4 ahead gets a view z of -4.
  return glm::scale(glm::mat4(1), Vector3(1, 1, -1)) * view;
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic)
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

// ---- virtual cameras ----------------------------------------------------------------

void VirtualCamera::OnEnable() {
  CameraRegistry& r = GetSystem<CameraRegistry>();
  // A fresh serial on every enable, so switching a virtual camera off and on puts it ahead of
  // others of its priority.
  enabledSerial_ = ++r.serial;
  r.virtualCameras.push_back(this);
}
void VirtualCamera::OnDisable() {
  if (CameraRegistry* r = CameraRegistry::Find()) CameraRegistry::Drop(r->virtualCameras, this);
}

bool VirtualCamera::isLive() const {
  CameraRegistry* r = CameraRegistry::Find();
  if (!r) return false;
  for (CameraBrain* b : r->brains)
    if (b->activeVirtualCamera() == this) return true;
  return false;
}

float CameraBlend::Evaluate(float t) const {
  // Gives the new camera's weight, from 0 for the old pose to 1 for the new one.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (style) {
    case CameraBlendStyle::Cut: return 1;
    // The engine:: is needed, as the plain name would find this method.
    case CameraBlendStyle::EaseInOut: return engine::Evaluate(Ease::InOutSine, t);
    case CameraBlendStyle::EaseIn: return engine::Evaluate(Ease::InSine, t);
    case CameraBlendStyle::EaseOut: return engine::Evaluate(Ease::OutSine, t);
    case CameraBlendStyle::Linear: return t;
  }
  return t;
}

void CameraBrain::OnEnable() { GetSystem<CameraRegistry>().brains.push_back(this); }
void CameraBrain::OnDisable() {
  if (CameraRegistry* r = CameraRegistry::Find()) CameraRegistry::Drop(r->brains, this);
}

void CameraBrain::LateUpdate() {
  CameraRegistry& r = GetSystem<CameraRegistry>();
  VirtualCamera* want = r.Live();
  Transform* cam = transform();
  // Also true when the live camera was destroyed and another takes over, as live_ then gives null.
  if (want != live_.get()) {
    if (!want) {
      // Nothing live: the camera stays where it is.
      live_ = nullptr;
      from_ = nullptr;
      blending_ = false;
      return;
    }
    // The very first live camera is cut to, as there is no earlier one to blend from. The test on
    // time also keeps the division by blend_.time below from dividing by zero.
    if (!hadLive_ || defaultBlend.style == CameraBlendStyle::Cut || defaultBlend.time <= 0) {
      blending_ = false;
      from_ = nullptr;
    } else {
      // Blend from where the camera is (a blend cut short starts from its current mix).
      from_ = blending_ ? nullptr : live_.get();
      fromPosition_ = cam->position();
      fromRotation_ = cam->rotation();
      // Copied, so changing defaultBlend during a blend affects only the next one.
      blend_ = defaultBlend;
      elapsed_ = 0;
      blending_ = true;
    }
    live_ = want;
    hadLive_ = true;
  } else if (blending_) {
    // Not reached in the frame of the switch, so a blend starts at time 0.
    elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  }
  VirtualCamera* live = live_.get();
  // A live camera that was destroyed with none to replace it leaves the transform as it is.
  if (!live) return;
  Vector3 position = live->transform()->position();
  Quaternion rotation = live->transform()->rotation();
  if (blending_) {
    float t = elapsed_ / blend_.time;
    if (t >= 1 - 1e-4f) {  // frame times that add up to the blend time end it
      blending_ = false;
      from_ = nullptr;
    } else {
      float w = blend_.Evaluate(t);
      // Follow the camera blended away from while it lasts; keep its last pose after.
      if (VirtualCamera* from = from_.get()) {
        fromPosition_ = from->transform()->position();
        fromRotation_ = from->transform()->rotation();
      }
      // With a linear blend of 2 s and 0.5 s elapsed, w is 0.25: going from x = 0 to x = 8 gives
      // 2. The target pose is read anew each frame, so a moving virtual camera is followed during
      // the blend.
      position = fromPosition_ + (position - fromPosition_) * w;
      rotation = glm::slerp(fromRotation_, rotation, w);
    }
  }
  cam->SetPositionAndRotation(position, rotation);
}

}  // namespace engine
