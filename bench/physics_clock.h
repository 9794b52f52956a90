#pragma once
// The physics step's wall time, between two systems that run just before and
// just after the physics system (order 0) in every fixed step. Include it in
// one source file of a benchmark and install both systems in its world:
//   engine::GetSystem<bench::BeforePhysics>(); engine::GetSystem<bench::AfterPhysics>();
// bench::g_physics.seconds then sums the steps' time.
#include <chrono>

#include "engine/system.h"

namespace bench {

using Clock = std::chrono::steady_clock;

struct PhysicsClock {
  Clock::time_point start;
  double seconds = 0;
};
inline PhysicsClock g_physics;

struct BeforePhysics final : engine::System {
  int order() const override { return -1; }
  void FixedStep(float) override { g_physics.start = Clock::now(); }
};
struct AfterPhysics final : engine::System {
  int order() const override { return 1; }
  void FixedStep(float) override {
    g_physics.seconds += std::chrono::duration<double>(Clock::now() - g_physics.start).count();
  }
};

}  // namespace bench
