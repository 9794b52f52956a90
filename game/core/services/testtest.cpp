/*
 * Wander picks a target and Update walks FZ toward it; they share RandomPos and speed but no
 * arrival signal, so the routine times the trip instead.
 */
#include "game/core/services/testtest.h"

#include "engine/random.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(testtest)

void testtest::Start() { StartRoutine("Wander", Wander()); }

engine::Routine testtest::Wander() {
  for (;;) {
    RandomPos = engine::Vector3(engine::Random::Range(LeftPos, RightPos), engine::Random::Range(DownPos, UpPos), 0);
    const engine::Vector3 from = FZ ? FZ->transform()->localPosition() : engine::Vector3(0, 0, 0);
    // From (0, 0) to (3, 4) at speed 5 the trip takes 5 / 5 = 1 s; a speed of zero or less gives
    // 0.
    TimeLength = speed > 0 ? engine::Distance(from, RandomPos) / speed : 0;
    co_await engine::WaitSeconds(TimeLength);
    if (TimeLength <= 0) co_await engine::WaitFrame();  // never spin within one frame
  }
}

void testtest::Update() {
  if (!FZ) return;
  engine::Transform* t = FZ->transform();
  t->SetLocalPosition(engine::MoveTowards(t->localPosition(), RandomPos, speed * engine::Time::deltaTime()));
}

}  // namespace game
