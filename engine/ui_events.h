#pragma once
// Pointer events of the user interface.
//
// Every frame, after the input of the frame is applied, each finger is hit
// tested against the raycast targets of the screen-space canvases: the
// top-most target under it (highest canvas order, then the one drawn last)
// is hit; a CanvasGroup that blocks no raycasts lets the finger through. The
// events go to the components that implement the handler interfaces, on the
// hit object or the nearest object above it that has one:
//
//   class MergeItem : public engine::Behaviour, public engine::IPointerDownHandler,
//                     public engine::IPointerUpHandler {
//     void OnPointerDown(const engine::PointerEventData& e) override;
//     void OnPointerUp(const engine::PointerEventData& e) override;
//   };
//
// - down: the handler of the hit object; up: the same object, on release.
// - click: on release over the object that took the press, unless a drag by
//   another object took the finger over.
// - begin drag / drag / end drag: the first object with an IDragHandler above
//   the pressed target, once the finger moved more than the drag threshold.
// - drop: on release after a drag, to the drop handler under the finger.
// - enter / exit: as the finger comes over an object and leaves it (a finger
//   enters what it presses and leaves everything when it lifts).
// Handlers of disabled behaviours or inactive objects get nothing.
#include <vector>

#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

struct RaycastResult {
  Ref<GameObject> gameObject;
  Vector2 screenPosition{0, 0};
  int sortingOrder = 0;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position{0, 0};        // screen pixels
  Vector2 delta{0, 0};           // since the last frame
  Vector2 pressPosition{0, 0};
  Ref<GameObject> pointerEnter;  // the object the finger is over
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;   // the object being dragged
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// Called on the drag target at the press, before any drag: it may turn the
// drag threshold off.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(const PointerEventData& e) = 0;
};

// A say in the hit test: a behaviour implementing it is asked, for every
// graphic on its object or below it that a point would hit, whether the
// point counts there. False lets the point through to what lies beneath
// (an overlay that never catches a touch). Disabled behaviours are not asked.
struct ICanvasRaycastFilter {
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screen) = 0;
};

}  // namespace engine
