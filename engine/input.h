#pragma once
// Touches and the primary pointer of the running world.
//
// Fed by the window (mouse and touch), by a scripted finger (the headless
// script's down/move/up/drag), or by a recorded input file. Events fed during
// a frame take effect at the start of the next frame, so every behaviour sees
// one consistent state per frame. Screen pixels, origin bottom-left.
//
// A finger changes phase at most once a frame: its touch is Began in the
// frame it went down and Ended in the frame it came up (listed that frame,
// gone the next); an up (or a second down) fed in the same frame as its down
// waits for the next frame, so a quick tap is still seen down and then up.
// Moves in between add up into one frame's delta (Moved, else Stationary).
// The mouse is finger 0; a move without a press only moves mousePosition.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventKind : uint8_t { Down, Move, Up };

// One raw input event, as the window, a script or a replay hands it in.
struct PointerEvent {
  PointerEventKind kind;
  int fingerId = 0;
  Vector2 position{0, 0};
};

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  // Primary pointer (finger 0 / left mouse button); button index is ignored but for 0.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  // Hands in a raw event (main thread); it is applied at the next frame's start.
  static void Feed(const PointerEvent& e);
  // Screen size in pixels (headless: 1080 x 1920; the window: its drawable size).
  static Vector2 screenSize();
  static void SetScreenSize(const Vector2& s);
  // The raw events applied at the start of this frame, in order (for the UI's pointer routing and tests).
  static const std::vector<PointerEvent>& eventsThisFrame();
};

}  // namespace engine
