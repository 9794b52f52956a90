#pragma once
// A finger on the screen (pixels, origin bottom-left; headless 1080 x 1920)
// for tests of the UI and of the game's screens: every event is fed as the
// window or a script would feed it and gets one frame, so the UI routes it
// through the hit test (a covered button is not pressed).
//
//   testsupport::TestGame g;
//   testsupport::Finger finger(g);
//   ASSERT_TRUE(finger.Tap("Canvas/UIMenu/StartBtn"));  // the object's centre, through the hit test
//   finger.DragFor({540, 400}, {840, 400}, 0.5f);       // a steering drag over half a second
//
// Built on a World (steps it) or a TestGame (steps it as its runs do).
#include <functional>
#include <string>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace testsupport {

class TestGame;

class Finger {
 public:
  explicit Finger(engine::World& world, int fingerId = 0);
  explicit Finger(TestGame& game, int fingerId = 0);

  // One event and one frame each; Up lifts the finger where it last was.
  void Down(engine::Vector2 p);
  void Move(engine::Vector2 p);
  void Up();

  // Down and up at a point (two frames).
  void Tap(engine::Vector2 p);
  // Down and up at the centre of the object's rectangle on the screen. False
  // (nothing fed) when the object has no rectangle on a canvas.
  bool TapObject(const engine::GameObject* go);
  // The same for the active object of that name or path (as the script's
  // "tap NAME"). False when there is none or it has no rectangle.
  bool Tap(const std::string& nameOrPath);

  // Down at `from`, `steps` moves evenly to `to`, up: a frame each.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 6);
  // The same over `seconds` of frames (1/60 s each, at least one move), as the
  // script's "drag X1 Y1 X2 Y2 S" does.
  void DragFor(engine::Vector2 from, engine::Vector2 to, float seconds);

  engine::Vector2 at{0, 0};  // where the finger last was

 private:
  void Feed(engine::PointerEventKind kind, engine::Vector2 p);
  std::function<void()> step_;
  int id_;
};

}  // namespace testsupport
