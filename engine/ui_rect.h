#pragma once
// Canvases and rectangles of the user interface.
//
// A screen-space canvas covers the screen: its transform sits at the screen's
// centre with a scale of `scaleFactor()`, so the world position of every
// widget under it is in screen pixels (origin bottom-left). Below it each
// widget has a RectTransform beside its Transform: anchors (fractions of the
// parent's rectangle), a pivot, a size delta and an anchored position (the
// pivot's offset from the anchor point). Local rotation and scale are the
// Transform's; the anchored position and the Transform's local position are
// two views of one place: moving either moves the other.
#include <cmath>
#include <limits>

#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas;
struct RectFrame;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

enum class RectAxis : uint8_t { Horizontal, Vertical };

class RectTransform final : public Component {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  // Changing anchors or pivot keeps the anchored position (the rectangle moves).
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  // Edges relative to the anchors (what a stretched layout sets).
  Vector2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  Vector2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // The rectangle in its own local space (the pivot at the origin).
  Rect rect() const;
  // Corners in world space (screen pixels under a screen-space canvas):
  // bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // The screen-aligned box around the corners, in screen pixels. False when
  // the rectangle is on no screen-space canvas.
  bool ScreenRect(Rect& out) const;
  // The canvas this rectangle is drawn on (the nearest one above it), or null.
  Canvas* canvas() const;

  template <class V> void Fields(V& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    // Read from content; applied to the local position the first time the
    // rectangle is laid out (unless code moved the object in between).
    v("anchoredPosition", pendingAnchored_);
    if (!snapshotTaken_ && gameObject()) TakeSnapshot();
  }

  // Engine: brings the local position in line with the anchors (the first
  // layout, a parent that changed size). Called by the UI every frame.
  void Sync() const;

 private:
  friend class UISystem;
  friend class Canvas;
  friend struct RectMath;
  void TakeSnapshot();
  void SyncIn(const RectFrame& parent) const;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 pendingAnchored_{std::numeric_limits<float>::quiet_NaN(), 0};
  Vector3 snapshot_{0, 0, 0};
  bool snapshotTaken_ = false;
  mutable bool synced_ = false;
  mutable Vector2 lastRef_{0, 0};
  mutable const Transform* lastParent_ = nullptr;
};

enum class RenderMode : uint8_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class CanvasScaleMode : uint8_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// A canvas: the root of a tree of widgets, drawn over the 3D scene. Canvases
// draw in ascending sortingOrder (camera-space ones before overlay ones);
// within a canvas later siblings draw on top. A canvas below another one is
// part of it unless it overrides the sorting.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases: draw in their own order
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0: width decides the scale, 1: height, between: a blend
  float constantScaleFactor = 1;
  float planeDistance = 100;     // camera space: how far in front of the camera

  template <class V> void Fields(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
    v("scaleMode", scaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", constantScaleFactor);
    v("planeDistance", planeDistance);
  }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // A root canvas (no canvas above it).
  bool isRootCanvas() const;
  // The canvas whose order this one draws in (itself unless nested without override).
  Canvas* sortingCanvas();
  bool screenSpace() const { return renderMode != RenderMode::WorldSpace; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine: places a root screen-space canvas on the screen.
  void Drive();
};

// Fades and locks a part of the interface: `alpha` multiplies the alpha of
// everything below; `interactable` false makes the selectables below ignore
// the pointer; `blocksRaycasts` false lets the pointer through to what lies
// beneath.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class V> void Fields(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
};

// Clips the widgets below to this rectangle (drawing and the pointer alike).
class RectMask2D : public Behaviour {};
// The same clip; the object's own image shows only with showMaskGraphic.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;
  template <class V> void Fields(V& v) { v("showMaskGraphic", showMaskGraphic); }
};

}  // namespace engine
