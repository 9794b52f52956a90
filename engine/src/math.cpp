/*
 * Supplies the engine's vector, quaternion and scalar helpers on top of glm. Angles go in and out
 * in degrees and are converted to radians only around the trigonometric calls. Rotations are built
 * from AngleAxis, which Euler chains and ToEuler undoes, while RotateTowards depends on Angle for
 * its step. The interpolating functions limit their factor through Clamp01, so they don't run past
 * their ends. Nothing is stored between calls; SmoothDamp's velocity belongs to the caller.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Radians per degree: multiply to get radians, divide to get degrees.
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay below the
  // upper bound.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  // A zero axis has no direction, and dividing by its length would give NaN.
  if (len < 1e-12f) return IdentityQuat();
  return glm::angleAxis(degrees * kDeg, axis / len);
}

Quaternion Euler(const Vector3& e) {
  // Z first, then X, then Y (all about the parent's axes).
  return AngleAxis(e.y, vec::up) * AngleAxis(e.x, vec::right) * AngleAxis(e.z, vec::forward);
}

Vector3 ToEuler(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Inverse of Y * X * Z.
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine just past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float x, y, z;
  // Within about 0.26 degrees of straight up or down, Y and Z turn about the same axis and can't
  // be told apart. Z becomes 0 and Y carries the whole turn.
  if (std::fabs(sinX) > 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    z = 0;
  } else {
    x = std::asin(sinX);
    y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {Wrap360(x / kDeg), Wrap360(y / kDeg), Wrap360(z / kDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len < 1e-12f) return IdentityQuat();
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // An up parallel to forward gives no right vector, so another axis stands in: vec::forward when
  // f is nearly vertical, otherwise vec::up.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? vec::up : vec::forward, f);
  r = glm::normalize(r);
  // Up is derived again to be perpendicular to both; the argument only settles the roll.
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Differences under about 0.16 degrees count as exactly 0, which RotateTowards tests before
  // dividing.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f / kDeg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and 30 allowed, the factor is 1/3; the limit of 1 prevents overshoot.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = glm::length(d);
  // The zero test matters when maxDelta is negative, where the division below would otherwise be
  // by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a descending range: a 10, b 0, v 2.5 gives 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Floor wraps negatives upward: t -1 with length 3 gives 2. The clamp absorbs rounding at the
// ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For length 3, t 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(t - length);
}
// A critically damped spring; pass the same velocity variable on each call, since it carries the
// motion forward.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of exp(-x).
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the target from either side, so the result settles on it.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}
bool Approximately(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  return glm::dot(d, d) < 1e-10f;  // |a - b| < 1e-5
}
bool Approximately(float a, float b) {
  // The tolerance grows with the values, about 0.001 at 1000. The tiny floor lets two zeros
  // compare equal under the strict less-than.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

}  // namespace engine
