#pragma once
// Tweens: values and transforms driven over time by an easing curve.
//
//   engine::Tween::Move(transform(), to, 0.5f)
//       .Ease(engine::Ease::OutBack).Delay(0.2f)
//       .OnComplete([this] { ShowTitle(); });
//   DieReadSecond = engine::Tween::To([this] { return ReadTime; },
//                                     [this](float v) { ReadTime = v; }, 0.0f, 5.0f)
//                       .SetTarget(this);
//   engine::TweenHandle s = engine::Tween::Sequence()
//       .Append(engine::Tween::Scale(t, 1.3f, 0.2f))
//       .Append(engine::Tween::Scale(t, 1.0f, 0.3f));
//
// Rules:
// - Every world has its own tweens (engine::GetSystem<TweenSystem>()); they
//   advance once per frame after Update, invokes and routines, or after
//   LateUpdate with SetUpdate(TweenUpdate::Late), in the order they were made.
//   A tween made during a frame's Update gets that frame's time; one made by a
//   tween callback starts advancing at the next pass.
// - Game time (scaled; a time scale of 0 freezes them) unless SetRealtime().
// - Start values are read when the tween starts, after its delay.
// - Default ease OutQuad; one loop; killed once complete.
// - A tween's target (the transform it moves, or what SetTarget / Link named)
//   destroyed: the tween is killed silently, with no callback at all, and never
//   touches the dead object. A target that is merely inactive keeps tweening.
// - Callbacks that capture a component should name it with SetTarget or Link,
//   so that the tween dies with it.
// - A TweenHandle is a checked id: once the tween is complete or killed every
//   call on it does nothing and IsActive() is false.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/system.h"

namespace engine {

class Object;
class Transform;
struct TweenRec;

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop plays backwards
  Incremental,  // each loop continues from where the last ended (sequences and
                // shortest-way rotations: as Restart)
};
// How a rotation tween turns: the shortest way to the target rotation, or
// through the Euler angles as given, full turns included (720 turns twice).
enum class RotateMode : uint8_t { Fast, FastBeyond360 };
// Which pass of the frame advances the tween.
enum class TweenUpdate : uint8_t { Normal, Late };
enum class PathType : uint8_t { Linear, CatmullRom };

class TweenHandle {
 public:
  TweenHandle() = default;

  // Settings; each returns the handle so that calls chain. Timing settings
  // (Ease, Delay, Loops) belong before the tween starts.
  TweenHandle Ease(engine::Ease ease) const;
  TweenHandle Delay(float seconds) const;
  // `count` -1 loops forever.
  TweenHandle Loops(int count, LoopType type = LoopType::Restart) const;
  TweenHandle SetRealtime(bool realtime = true) const;
  TweenHandle SetUpdate(TweenUpdate pass) const;
  // The object this tween belongs to: Tween::Kill(target) and IsTweening find
  // it by it, and the tween dies with it. Transform tweens have their transform.
  TweenHandle SetTarget(const Object* target) const;
  // One more object the tween dies with (for example the component whose
  // members the callbacks use).
  TweenHandle Link(const Object* object) const;
  TweenHandle OnStart(std::function<void()> fn) const;     // once, when it starts after its delay
  TweenHandle OnUpdate(std::function<void()> fn) const;    // after each advance
  TweenHandle OnComplete(std::function<void()> fn) const;  // at its end (not when killed)
  TweenHandle OnKill(std::function<void()> fn) const;      // when it goes, completed or killed

  // Sequences (handles from Tween::Sequence()), built before the sequence
  // starts. A tween put in a sequence is played by it: its own delay and loops
  // count within the sequence, its realtime and pass settings do not, and its
  // handle can no longer be paused or killed on its own.
  TweenHandle Append(TweenHandle tween) const;           // at the end
  TweenHandle Join(TweenHandle tween) const;             // at the start of the last one added
  TweenHandle Insert(float at, TweenHandle tween) const;  // at a time
  TweenHandle AppendInterval(float seconds) const;
  TweenHandle PrependInterval(float seconds) const;      // shifts everything later
  TweenHandle AppendCallback(std::function<void()> fn) const;
  TweenHandle InsertCallback(float at, std::function<void()> fn) const;

  // Control.
  bool IsActive() const;   // neither complete nor killed
  bool IsPlaying() const;  // active and not paused
  void Pause() const;
  void Play() const;
  // Jumps to the end (the end of the current loop when it loops forever),
  // runs OnComplete and kills it.
  void Complete() const;
  void Kill(bool complete = false) const;
  // Seconds of one loop (a sequence: its whole timeline), without the delay.
  float Duration() const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle&) const = default;

 private:
  friend class Tween;
  TweenHandle(uint32_t index, uint32_t id) : index_(index), id_(id) {}
  TweenRec* live() const;  // the record while the tween is active
  uint32_t index_ = 0;
  uint32_t id_ = 0;  // 0: empty
};

class Tween {
 public:
  // Transform tweens (world or local position, one axis of it, Euler rotation,
  // local scale). A null transform logs an error and returns an empty handle.
  static TweenHandle Move(Transform* t, const Vector3& to, float duration);
  static TweenHandle MoveX(Transform* t, float to, float duration);
  static TweenHandle MoveY(Transform* t, float to, float duration);
  static TweenHandle MoveZ(Transform* t, float to, float duration);
  static TweenHandle LocalMove(Transform* t, const Vector3& to, float duration);
  static TweenHandle LocalMoveX(Transform* t, float to, float duration);
  static TweenHandle LocalMoveY(Transform* t, float to, float duration);
  static TweenHandle LocalMoveZ(Transform* t, float to, float duration);
  static TweenHandle Rotate(Transform* t, const Vector3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform* t, const Vector3& eulerTo, float duration,
                                 RotateMode mode = RotateMode::Fast);
  static TweenHandle Scale(Transform* t, const Vector3& to, float duration);
  static TweenHandle Scale(Transform* t, float to, float duration);
  // World position along the points at an even speed: straight lines, or a
  // Catmull-Rom curve through them measured with `resolution` samples a segment.
  static TweenHandle Path(Transform* t, std::vector<Vector3> points, float duration,
                          PathType type = PathType::CatmullRom, int resolution = 10);

  // Value tweens from the getter's value (read at the start) to `to`; the
  // setter gets every new value. Ints are rounded to the nearest.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static TweenHandle ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float duration);
  static TweenHandle ToVector(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                              const Vector3& to, float duration);
  static TweenHandle ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter,
                             const Color& to, float duration);
  // Value tweens between two given values.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
  static TweenHandle ValueInt(int from, int to, float duration, std::function<void(int)> onValue);
  static TweenHandle ValueVector(const Vector3& from, const Vector3& to, float duration,
                                 std::function<void(const Vector3&)> onValue);
  static TweenHandle ValueColor(const Color& from, const Color& to, float duration,
                                std::function<void(const Color&)> onValue);

  // An empty sequence to fill with Append, Join, Insert...
  static TweenHandle Sequence();

  // Kills the tweens of a target: those whose target is it, for a GameObject
  // also those of its components, and the sequences holding any of them.
  // With `complete` they jump to their end first. Returns how many went.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  // Running tweens of the current world (top level: a sequence counts once).
  static int ActiveCount();
  // Makes sure the current world's tween system exists (its settings are fixed).
  static void Init();

 private:
  static TweenHandle Wrap(uint32_t index);  // empty for an index that failed
};

// The current world's tweens. Game code uses Tween and TweenHandle.
class TweenSystem final : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;
  void AfterUpdate() override;
  void AfterLateUpdate() override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
