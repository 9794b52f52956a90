// Touches and the primary pointer, built at each frame's start from the fed events.
#include "engine/input.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/system.h"

namespace engine {

namespace {

// Feed fills the queue between frames, FrameBegin turns it into touches, and the Input functions
// read those. A finger begins or ends at most once per frame, so code that polls once a frame
// misses neither.
struct InputState final : System {
  int order() const override { return -1000; }  // before anything that reads input at the frame's start

  std::vector<PointerEvent> queue;    // fed, waiting for a frame
  std::vector<PointerEvent> applied;  // applied at this frame's start
  std::vector<Touch> touches;         // in the order the fingers went down
  std::vector<int> changed;           // fingers that began or ended this frame
  Vector2 screen{1080, 1920};
  Vector2 mouse{0, 0};

  Touch* Find(int finger) {
    for (Touch& t : touches)
      if (t.fingerId == finger) return &t;
    return nullptr;
  }

  // Adds to the delta instead of replacing it, so two moves in one frame, from 0 to 3 to 5, give a
  // delta of 5.
  static void MoveTo(Touch& t, const Vector2& p) {
    t.deltaPosition += p - t.position;
    t.position = p;
  }

  void FrameBegin() override {
    applied.clear();
    changed.clear();
    // An ended touch stays listed for the whole frame of its release and goes only here, at the
    // next one.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2(0, 0);
    }
    // Waiting events are packed to the front of the same vector; kept never passes i, so no unread
    // event is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
      const PointerEvent e = queue[i];
      // A press and release fed together take two frames: the Down applies and puts the finger in
      // changed, so the Up waits for the next frame.
      bool waits = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
      if (waits) {
        queue[kept++] = e;  // keeps the finger's order: everything after its press or release waits
        continue;
      }
      Touch* t = Find(e.fingerId);
      switch (e.kind) {
        case PointerEventKind::Down:
          if (t) {
            // A second Down for a finger already listed counts as a move, so no finger is listed
            // twice.
            MoveTo(*t, e.position);
          } else {
            touches.push_back({e.fingerId, e.position, Vector2(0, 0), TouchPhase::Began});
            changed.push_back(e.fingerId);
          }
          break;
        case PointerEventKind::Move:
          if (t) MoveTo(*t, e.position);
          break;
        case PointerEventKind::Up:
          if (t) {
            MoveTo(*t, e.position);
            t->phase = TouchPhase::Ended;
            changed.push_back(e.fingerId);
          }
          break;
      }
      // Finger 0 drives the mouse, whose position stays after the release because it is kept apart
      // from the touches.
      if (e.fingerId == 0) mouse = e.position;
      applied.push_back(e);
    }
    queue.resize(kept);
    // Decided after all events, from the total: a finger that went out and came back has a zero
    // delta and stays Stationary. Began and Ended are left alone.
    for (Touch& t : touches)
      if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
        t.phase = TouchPhase::Moved;
  }
};

InputState& State() { return GetSystem<InputState>(); }

// The pointer goes into the touches vector, so it must not be kept past the next FrameBegin.
const Touch* Primary() {
  for (const Touch& t : State().touches)
    if (t.fingerId == 0) return &t;
  return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    log::Error("Input::GetTouch: no touch " + std::to_string(index) + " (touch count " +
               std::to_string(touches.size()) + ")");
    return {};
  }
  return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
  const Touch* t = button == 0 ? Primary() : nullptr;
  return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButton(int button) {
  const Touch* t = button == 0 ? Primary() : nullptr;
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonUp(int button) {
  const Touch* t = button == 0 ? Primary() : nullptr;
  return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vector3 Input::mousePosition() {
  Vector2 m = State().mouse;
  return {m.x, m.y, 0};
}

// Has no visible effect until the next FrameBegin.
void Input::Feed(const PointerEvent& e) { State().queue.push_back(e); }

Vector2 Input::screenSize() { return State().screen; }

void Input::SetScreenSize(const Vector2& s) {
  // Written as a negated test so that NaN is refused as well.
  if (!(s.x > 0 && s.y > 0)) {
    log::Warn("Input::SetScreenSize: ignored a screen of " + std::to_string(s.x) + " x " + std::to_string(s.y));
    return;
  }
  State().screen = s;
}

const std::vector<PointerEvent>& Input::eventsThisFrame() { return State().applied; }

}  // namespace engine
