#pragma once
// The user interface: canvases and rectangles (ui_rect.h), pointer events
// (ui_events.h), widgets (ui_widgets.h) and the queries below.
#include <string>

#include "engine/math.h"
#include "engine/ui_events.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace engine {

class GameObject;

class UI {
 public:
  // The centre of the object's rectangle on the screen, in pixels (origin
  // bottom-left). False when the object has no rectangle on a canvas.
  static bool ScreenCenter(const GameObject* go, Vector2& out);

  // The top-most raycast target under a screen point (what a finger there
  // would hit), or null.
  static GameObject* Raycast(const Vector2& screen);
  // Whether the finger (-1: any finger) is over a raycast target now.
  static bool IsPointerOverUI(int fingerId = -1);

  // A screen point in the rectangle's local space (its pivot at the origin).
  // False when the rectangle is not on a screen-space canvas or is flat.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screen, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screen);

  // Fingers move this many screen pixels before a drag begins.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  // The window's keyboard: text typed, backspace and enter go to the input
  // field that has the focus (if any).
  static void TypeText(const std::string& utf8);
  static void Backspace();
  static void Submit();
};

}  // namespace engine
