/*
 * Gives game code the clock, the application settings and the random draws of the current world.
 * The time and application calls read or write fields of the object CurrentImpl() returns, so
 * their answers change with the world that is current. The random part keeps its four-word state
 * there too: InitState fills it, Next advances it, and the ranges and shapes are built on NextU32.
 * The order and number of draws therefore matter, since one extra draw shifts all later results.
 */
#include <cmath>

#include "engine/random.h"
#include "engine/time.h"
#include "world_impl.h"

namespace engine {

// Code running inside a fixed step sees the fixed step's length here, so the same movement code
// works in both kinds of update.
float Time::deltaTime() { return CurrentImpl().time.inFixedStep ? CurrentImpl().time.fixedDeltaTime : CurrentImpl().time.deltaTime; }
float Time::unscaledDeltaTime() { return CurrentImpl().time.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(CurrentImpl().time.time); }
float Time::unscaledTime() { return static_cast<float>(CurrentImpl().time.unscaledTime); }
double Time::timeAsDouble() { return CurrentImpl().time.time; }
double Time::unscaledTimeAsDouble() { return CurrentImpl().time.unscaledTime; }
float Time::fixedDeltaTime() { return CurrentImpl().time.fixedDeltaTime; }
// Lengths below 0.0001, negative ones and NaN become 0.0001, so the step is never zero.
void Time::SetFixedDeltaTime(float s) { CurrentImpl().time.fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::timeScale() { return CurrentImpl().time.timeScale; }
void Time::SetTimeScale(float s) { CurrentImpl().time.timeScale = s > 0 ? s : 0; }
int64_t Time::frameCount() {
  WorldImpl* w = CurrentImplOrNull();
  // Unlike its neighbours this may be asked with no world, and then answers 0.
  return w ? w->time.frameCount : 0;
}
float Time::realtimeSinceStartup() { return static_cast<float>(CurrentImpl().time.unscaledTime); }
float Time::maximumDeltaTime() { return CurrentImpl().time.maximumDeltaTime; }

int Application::targetFrameRate() { return CurrentImpl().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { CurrentImpl().targetFrameRate = fps; }
ThreadPriority Application::backgroundLoadingPriority() { return CurrentImpl().loadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority p) { CurrentImpl().loadingPriority = p; }
bool Application::isPaused() { return CurrentImpl().paused; }
bool Application::isFocused() { return CurrentImpl().focused; }
void Application::Quit() { CurrentImpl().quit = true; }

// xoshiro256** seeded through splitmix64: the same seed gives the same draws on every machine.
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// `k` must lie in 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
uint64_t Next(uint64_t* s) {
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] is changed below; the order of these updates is part of the generator.
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}
}  // namespace

void SeedRandom(uint64_t* state, uint64_t seed) {
  uint64_t x = seed;
  // `state` must have room for four words. SplitMix moves `x` on, so each word differs in its
  // input.
  for (int i = 0; i < 4; ++i) state[i] = SplitMix(x);
}

void Random::InitState(uint64_t seed) { SeedRandom(CurrentImpl().rng, seed); }
uint32_t Random::NextU32() { return static_cast<uint32_t>(Next(CurrentImpl().rng) >> 32); }

int Random::Range(int lo, int hi) {
  // An empty range returns without drawing, so it does not advance the sequence.
  if (lo == hi) return lo;
  if (lo < hi) {
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Scales the draw instead of using a remainder; `hi` is excluded. For 0 to 10, a draw of
    // 2147483648 gives 5 and the largest draw gives 9.
    return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
  }
  // hi < lo: hi < x <= lo
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(lo) - hi);
  return static_cast<int>(lo - static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

// Divides by the largest draw, so both 0 and 1 can come out.
float Random::value() { return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0); }

float Random::Range(float lo, float hi) {
  float v = lo + (hi - lo) * value();
  // Rounding in the line above can step just past an end, hence the clamp, in either direction of
  // the range.
  if (lo <= hi) return v < lo ? lo : (v > hi ? hi : v);
  return v < hi ? hi : (v > lo ? lo : v);
}

Vector3 Random::insideUnitSphere() {
  // Draws points in the cube until one falls in the ball, so the number of draws varies.
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}
Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float l = glm::length(p);
    // Points too near the centre are drawn again, as dividing by their length would be inexact or
    // impossible.
    if (l > 1e-4f) return p / l;
  }
}

}  // namespace engine
