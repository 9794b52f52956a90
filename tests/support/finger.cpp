/*
 * Turns gestures into pointer events, stepping one frame after each so that it is handled before
 * the next arrives. Every gesture goes through Feed, which also records the position that Up
 * reuses. The world or game is held by reference and must outlive the finger.
 */
#include "tests/support/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/objects.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "tests/support/test_game.h"

namespace testsupport {

using engine::PointerEventKind;

Finger::Finger(engine::World& world, int fingerId) : step_([&world] { world.Step(); }), id_(fingerId) {}

Finger::Finger(TestGame& game, int fingerId) : step_([&game] { game.Step(); }), id_(fingerId) {}

void Finger::Feed(PointerEventKind kind, engine::Vector2 p) {
  at = p;
  engine::Input::Feed({kind, id_, p});
  step_();
}

void Finger::Down(engine::Vector2 p) { Feed(PointerEventKind::Down, p); }
void Finger::Move(engine::Vector2 p) { Feed(PointerEventKind::Move, p); }
void Finger::Up() { Feed(PointerEventKind::Up, at); }

void Finger::Tap(engine::Vector2 p) {
  Down(p);
  Up();
}

bool Finger::TapObject(const engine::GameObject* go) {
  engine::Vector2 centre;
  if (!go || !engine::UI::ScreenCenter(go, centre)) return false;
  Tap(centre);
  return true;
}

bool Finger::Tap(const std::string& nameOrPath) { return TapObject(engine::Find(nameOrPath)); }

void Finger::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
  Down(from);
  // The last move uses `to` itself, so rounding cannot leave the finger slightly off target.
  for (int i = 1; i <= steps; ++i)
    Move(i == steps ? to : from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Up();
}

void Finger::DragFor(engine::Vector2 from, engine::Vector2 to, float seconds) {
  // 0.5 seconds gives 30 moves; 0 seconds still gives one.
  const int moves = std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * 60.0)));
  Drag(from, to, moves);
}

}  // namespace testsupport
