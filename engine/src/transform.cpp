/*
 * Keeps a tree of transforms, each holding its position, rotation and scale relative to its
 * parent, and works out world values on demand by walking up the parents. No world value is stored
 * here, so a change to a parent shows at once in its children, and each world query costs a walk
 * to the root. World setters convert into the parent's space, store the local value and call
 * Touch(). Reparenting also keeps the world's root lists, the sibling lists and the active state
 * in step.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/gameobject.h"
#include "engine/log.h"
#include "world_impl.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ENGINE_REGISTER(Transform)

glm::mat4 Transform::localToWorldMatrix() const {
  // The rightmost factor acts first: scale, then rotation, then translation, and after that the
  // parent's matrix. TransformPoint follows the same order without building matrices.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}
Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
Vector3 Transform::lossyScale() const {
  // Multiplies the scales axis by axis and ignores the rotations between them, so under a rotated
  // child of an unevenly scaled parent it is only an approximation.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}
void Transform::SetRotation(const Quaternion& q) {
  // The parent's rotation is undone on the left because rotation() puts it there. Normalizing
  // stops rounding errors from building up over repeated calls.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  Touch();
}

Vector3 Transform::forward() const { return rotation() * vec::forward; }
Vector3 Transform::right() const { return rotation() * vec::right; }
Vector3 Transform::up() const { return rotation() * vec::up; }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undoes TransformPoint in reverse: the ancestors first, from the root down, then this object's
  // translation, rotation and scale. An axis with scale 0 gives 0 instead of a division by zero.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return v * Vector3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& d, bool relativeToSelf) {
  // In its own axes the offset is only rotated, not scaled, so the distance moved is the length of
  // `d` in world units.
  SetPosition(position() + (relativeToSelf ? TransformDirection(d) : d));
}
void Transform::Rotate(const Vector3& e, bool relativeToSelf) {
  Quaternion q = Euler(e);
  // A turn multiplied on the right is about the object's own axes; on the left, as in the other
  // branch, it is about the world's.
  if (relativeToSelf) SetLocalRotation(glm::normalize(localRotation_ * q));
  else SetRotation(glm::normalize(q * rotation()));
}
void Transform::Rotate(const Vector3& axis, float degrees, bool relativeToSelf) {
  if (relativeToSelf) SetLocalRotation(glm::normalize(localRotation_ * AngleAxis(degrees, axis)));
  else SetRotation(glm::normalize(AngleAxis(degrees, axis) * rotation()));
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(glm::normalize(q * rotation()));
}
void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 d = worldPoint - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation is left alone.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, so SetParent's test also refuses making an object its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  GameObject* go = gameObject();
  if (newParent && newParent->IsChildOf(this)) {
    log::Error("cannot parent " + go->name + " under its own child");
    return;
  }
  // The world values must be read before `parent_` changes, since they are computed through it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  WorldImpl* w = CurrentImplOrNull();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (w) {
    w->RemoveRoot(go);
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
    // The object takes over its new parent's flag. Nothing here resets the flag when it becomes a
    // root.
    if (!go->isTemplate_ && newParent->gameObject()->surviveLoad_ != go->surviveLoad_)
      go->surviveLoad_ = newParent->gameObject()->surviveLoad_;
  } else if (w) {
    w->AddRoot(go);
  }
  if (worldPositionStays) {
    // Runs after `parent_` is set, so the setters convert into the new parent's space. Without
    // worldPositionStays the local values are kept and the object moves with its new parent.
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
    // A world scale of 3 under a parent of scale 2 becomes 1.5 locally. Under a parent scale of 0
    // the world figure is kept as it is.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
  }
  Touch();
  if (go->isTemplate_ || !w) return;
  // A move can change whether the object is active in the hierarchy, so its tree is switched on or
  // off here, last, when the links and the pose are already final. A root counts as having an
  // active parent.
  bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy() : true;
  bool now = parentActive && go->activeSelf();
  if (now && !go->activeInHierarchy()) w->ActivateTree(go);
  else if (!now && go->activeInHierarchy()) w->DeactivateTree(go);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    log::Error("child index " + std::to_string(index) + " out of range under " + gameObject()->name);
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

namespace {
// Null for a root, whose siblings are in the world's list instead.
std::vector<Transform*>* SiblingList(const Transform* t) {
  if (t->parent()) return const_cast<std::vector<Transform*>*>(&t->parent()->children());
  return nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
  if (auto* list = SiblingList(this)) {
    auto it = std::find(list->begin(), list->end(), this);
    return static_cast<int>(it - list->begin());
  }
  if (WorldImpl* w = CurrentImplOrNull()) {
    auto& roots = w->RootsOf(gameObject());
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == gameObject()) return static_cast<int>(i);
  }
  // Also the answer for a root when there is no world or its list does not hold the object.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts places after the object was taken out. In a, b, c, moving a to 2 leaves b,
    // c and inserts at the end: b, c, a.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
  } else if (WorldImpl* w = CurrentImplOrNull()) {
    auto& roots = w->RootsOf(gameObject());
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    if (it == roots.end()) return;
    roots.erase(it);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, gameObject());
  }
  Touch();
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one name per level and follows the first child that has it, without going back to try a
// later child of the same name. An empty path looks for a child with an empty name. Null when a
// level has no match.
Transform* Transform::Find(const std::string& path) const {
  const Transform* t = this;
  size_t start = 0;
  while (t && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name == part) { next = c; break; }
    t = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(t);
}

}  // namespace engine
