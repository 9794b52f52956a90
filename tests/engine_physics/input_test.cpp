// Input: touches and the primary pointer built from fed events, frame by frame.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Checks how pointer events handed to Input::Feed turn into per-frame touch and mouse state. The
// tests create a World with stderr logging off, feed events built by small helpers, and call Step
// before reading the result, since fed events wait in a queue until a frame starts. Some tests
// query Input directly after a step, while others attach a probe behaviour that records a text
// line from inside Update, so what game code sees is compared as exact strings. Input is reached
// through static calls, so the order of World creation, feeding and stepping decides what each
// check reads.
WorldOptions Quiet() {
  WorldOptions o;
  o.logToStderr = false;
  return o;
}

// The finger defaults to 0, the one the mouse-button and mouse-position checks follow; pass
// another id to add a second touch.
PointerEvent Down(float x, float y, int finger = 0) { return {PointerEventKind::Down, finger, {x, y}}; }
PointerEvent Move(float x, float y, int finger = 0) { return {PointerEventKind::Move, finger, {x, y}}; }
PointerEvent Up(float x, float y, int finger = 0) { return {PointerEventKind::Up, finger, {x, y}}; }

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// What a behaviour sees of the input in this frame, as one line.
std::string Snapshot() {
  // Booleans print as 1 or 0 and whole floats without decimals, so (1, 2) reads "1,2". Later tests
  // compare these lines literally, so changing a label, a space or the field order breaks them.
  std::ostringstream s;
  s << "down=" << Input::GetMouseButtonDown(0) << " held=" << Input::GetMouseButton(0)
    << " up=" << Input::GetMouseButtonUp(0) << " mouse=" << Input::mousePosition().x << "," << Input::mousePosition().y
    << " touches=" << Input::touchCount();
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    s << " [" << t.fingerId << " " << PhaseName(t.phase) << " " << t.position.x << "," << t.position.y << " d"
      << t.deltaPosition.x << "," << t.deltaPosition.y << "]";
  }
  return s.str();
}

// Records the input state every Update.
class InputProbe : public Behaviour {
 public:
  // One entry per Update. With the probe added before the first Step, frames[n] belongs to step n
  // + 1.
  std::vector<std::string> frames;
  void Update() override { frames.push_back(Snapshot()); }
};

}  // namespace

TEST(Input, DraggedFingerGivesPhasesAndDeltas) {
  World w(Quiet());
  w.Step();
  Input::Feed(Down(100, 200));
  EXPECT_EQ(Input::touchCount(), 0);  // not before the next frame
  w.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));

  struct Frame { std::vector<PointerEvent> fed; TouchPhase phase; Vector2 position, delta; bool held, up; };
  // Each row is one frame and builds on the position the previous row left. In the third row the
  // finger goes from (110, 200) through (120, 205) to (130, 215), so the delta is the frame's
  // total, (20, 15). The last row shows that a lift can carry movement too: its delta is (10, 0)
  // even though the phase is Ended.
  std::vector<Frame> drag = {
      {{Move(110, 200)}, TouchPhase::Moved, {110, 200}, {10, 0}, true, false},
      {{}, TouchPhase::Stationary, {110, 200}, {0, 0}, true, false},
      {{Move(120, 205), Move(130, 215)}, TouchPhase::Moved, {130, 215}, {20, 15}, true, false},  // moves add up
      {{Move(130, 215)}, TouchPhase::Stationary, {130, 215}, {0, 0}, true, false},              // no change
      {{Up(140, 215)}, TouchPhase::Ended, {140, 215}, {10, 0}, false, true},
  };
  for (size_t i = 0; i < drag.size(); ++i) {
    SCOPED_TRACE(i);
    for (const PointerEvent& e : drag[i].fed) Input::Feed(e);
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, drag[i].phase);
    EXPECT_EQ(t.position, drag[i].position);
    EXPECT_EQ(t.deltaPosition, drag[i].delta);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetMouseButton(0), drag[i].held);
    EXPECT_EQ(Input::GetMouseButtonUp(0), drag[i].up);
  }
  // An ended touch is still listed in the frame of its lift and is gone one step later, together
  // with the button-up flag.
  w.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(140, 215, 0));  // the pointer stays where it was lifted
}

TEST(Input, ATapInOneFrameIsSeenDownThenUp) {
  World w(Quiet());
  Input::Feed(Down(10, 10));
  Input::Feed(Up(10, 10));
  Input::Feed(Down(30, 30));  // and a second tap right after
  Input::Feed(Up(30, 30));
  std::vector<std::string> seen;
  // All four events are queued before the first step, yet a press and its lift are spread over two
  // frames so neither is missed. Two taps take four frames, and the fifth is idle. Held is already
  // false in the frame that reports up.
  for (int i = 0; i < 5; ++i) {
    w.Step();
    seen.push_back(std::string(Input::GetMouseButtonDown(0) ? "down" : "") + (Input::GetMouseButtonUp(0) ? "up" : "") +
                   (Input::GetMouseButton(0) ? "held" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"downheld", "up", "downheld", "up", ""}));
}

TEST(Input, TwoFingersAndHover) {
  World w(Quiet());
  Input::Feed(Move(5, 6));  // a mouse moving without a press
  w.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
  Input::Feed(Down(100, 100, 0));
  Input::Feed(Down(300, 300, 1));
  w.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Both events land in the same frame because they concern different fingers; the lifted finger
  // keeps index 1 until the following step.
  Input::Feed(Up(300, 300, 1));
  Input::Feed(Move(120, 100, 0));
  w.Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));  // finger 1 is not the primary pointer
  w.Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch (and an error logged)
}

TEST(Input, EventsFedDuringAFrameApplyAtTheNextFrameStart) {
  World w(Quiet());
  GameObject* go = CreateGameObject("Probe");
  auto* probe = go->AddComponent<InputProbe>();
  w.Step();
  Input::Feed(Down(1, 2));
  w.Step();
  Input::Feed(Up(1, 2));
  w.Step();
  ASSERT_EQ(probe->frames.size(), 3u);
  EXPECT_EQ(probe->frames[1], "down=1 held=1 up=0 mouse=1,2 touches=1 [0 Began 1,2 d0,0]");
  EXPECT_EQ(probe->frames[2], "down=0 held=0 up=1 mouse=1,2 touches=1 [0 Ended 1,2 d0,0]");
  // The list holds just the lift: the press was consumed by the step before and does not carry
  // over.
  EXPECT_EQ(Input::eventsThisFrame().size(), 1u);
  EXPECT_EQ(Input::eventsThisFrame()[0].kind, PointerEventKind::Up);
}

TEST(Input, AFedSequenceReplaysToTheSameStateFrameByFrame) {
  // A recorded session: (frame, event); fed before that frame runs, as the app's replay does.
  std::vector<std::pair<int, PointerEvent>> session = {
      {2, Down(540, 300)}, {3, Move(560, 320)}, {3, Move(580, 330)}, {5, Move(600, 400)}, {5, Up(610, 400)},
      {5, Down(200, 200)}, {6, Down(900, 900, 1)}, {8, Move(250, 260)}, {9, Up(900, 910, 1)}, {12, Up(250, 260)},
  };
  auto run = [&] {
    // A new World per run has to start with fresh input state. The session leaves the pointer at
    // (250, 260), and a leftover would show in the second run's first line.
    World w(Quiet());
    auto* probe = CreateGameObject("Probe")->AddComponent<InputProbe>();
    // Walks the session once, so its entries must be sorted by frame, starting at 1 or later; an
    // entry out of order would hold back everything after it.
    size_t next = 0;
    for (int frame = 1; frame <= 15; ++frame) {
      while (next < session.size() && session[next].first == frame) Input::Feed(session[next++].second);
      w.Step();
    }
    // The lines are copied out before the World goes out of scope.
    return probe->frames;
  };
  std::vector<std::string> first = run();
  std::vector<std::string> second = run();
  ASSERT_EQ(first.size(), 15u);
  EXPECT_EQ(first, second);
  // Frame 5: a move and the lift; the next press waits for frame 6, where finger 1 goes down too.
  EXPECT_EQ(first[4], "down=0 held=0 up=1 mouse=610,400 touches=1 [0 Ended 610,400 d30,70]");
  // Finger 0's press, fed for frame 5, appears beside finger 1's press from frame 6, and the mouse
  // follows finger 0 at (200, 200).
  EXPECT_EQ(first[5], "down=1 held=1 up=0 mouse=200,200 touches=2 [0 Began 200,200 d0,0] [1 Began 900,900 d0,0]");
}
