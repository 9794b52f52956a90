#pragma once
// Transforms: position, rotation and scale in a parent-child tree.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Transform final : public Component {
 public:
  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = q; Touch(); }
  void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }
  Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) { SetPosition(p); SetRotation(q); }

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  // Moves: `relativeToSelf` uses the object's own axes.
  void Translate(const Vector3& d, bool relativeToSelf = true);
  void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
  void Rotate(const Vector3& axis, float degrees, bool relativeToSelf = true);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec::up);
  void LookAt(const Transform* target, const Vector3& worldUp = vec::up) { LookAt(target->position(), worldUp); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root() const;
  // Keeps the world pose when `worldPositionStays`, else keeps the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // null (and a logged error) when out of range
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path "A/B/C" below this transform.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;
  const std::vector<Transform*>& children() const { return children_; }

  // Bumped on every change of the local pose or the parent; the physics layer
  // uses it to see a transform moved by hand.
  uint32_t version() const { return version_; }

  template <class V> void Fields(V&) {}

 private:
  friend class World;
  friend struct WorldImpl;
  friend class GameObject;
  void Touch() { ++version_; }
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint32_t version_ = 0;
};

}  // namespace engine
