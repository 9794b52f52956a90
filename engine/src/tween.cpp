// Tweens: a pool of records per world, advanced by TweenSystem each frame.
//
// A record is a simple tween (a value, a transform property, a path, a
// sequence callback) or a sequence. Simple tweens are stateless given their
// play position: Render(t) computes the loop, direction and eased progress and
// writes the value. A sequence moves a playhead over its children: in each
// cycle every child is advanced once the playhead has reached it and marked
// `visited` once it is done (forward) or rewound (backward), so that a child
// passed in one big step still ends exactly at its end value and later
// children of the same property are never written before their time.
//
// Records live in a deque (stable addresses while callbacks make new tweens)
// and are only released after a pass, so a handle or a reference never sees a
// record reused under it in the middle of a frame.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/component.h"
#include "engine/gameobject.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Marks "no index": a record without a parent, a hole in a pass list, or a factory call that made
// nothing.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
// Play positions within this of an end count as the end, so that 30 frames of
// 1/60 s finish a 0.5 s tween on the 30th frame whatever the float rounding.
constexpr double kEps = 1e-5;
// Infinity lets the ordinary end test in Advance work for endless tweens: no play position reaches
// it.
constexpr double kForever = std::numeric_limits<double>::infinity();

// Ids are unique across worlds, so a handle from another world never matches.
uint32_t g_lastId = 0;
uint32_t NewId() {
  // Id 0 means a free record, so the counter skips it when it wraps round.
  if (++g_lastId == 0) ++g_lastId;
  return g_lastId;
}

enum class Prop : uint8_t { Callback, Value, Position, LocalPosition, Rotation, LocalRotation, Scale, Path, Sequence };

Vector4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// Compares slot and generation without resolving the reference, so a later object that reuses the
// slot does not match. Slot 0 is an unset reference and matches nothing.
bool Same(const Ref<Object>& r, const Object* o) {
  return r.slot() != 0 && r.slot() == o->slot() && r.generation() == o->generation();
}
// Set and gone (an unset reference is not a dead one).
bool Dead(const Ref<Object>& r) { return r.slot() != 0 && r.get() == nullptr; }

}  // namespace

// One record serves every kind of tween, and `prop` decides which fields count. Release clears the
// references, functions and vectors, while Alloc resets all the other fields; a new field must be
// added to one of the two, or a reused record starts with the old tween's value.
struct TweenRec {
  uint32_t id = 0;          // 0 while free
  uint32_t parent = kNone;  // the sequence that plays it
  Prop prop = Prop::Value;
  uint8_t axes = 7;         // position tweens: x, y, z bits
  RotateMode rotate = RotateMode::Fast;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  TweenUpdate update = TweenUpdate::Normal;
  PathType pathType = PathType::CatmullRom;
  bool realtime = false;
  bool paused = false;
  bool killed = false;
  bool started = false;
  bool hasFrom = false;   // value tween between given values
  bool visited = false;   // in its sequence's cycle: done (forward) or rewound (backward)
  bool backward = false;  // sequence: direction of its last playback
  int loops = 1;          // -1: forever
  int cycle = 0;          // sequence: the loop being played
  int resolution = 1;     // path samples per segment
  float delay = 0;
  float duration = 0;     // a sequence: its timeline
  float at = 0;           // start inside its sequence
  float lastAt = 0;       // sequence: start of the item added last
  double pos = 0;         // seconds played, delay included
  Vector4 from{0}, to{0};
  Quaternion qfrom{1, 0, 0, 0}, qto{1, 0, 0, 0};
  Ref<Object> target, owner, link;
  std::function<Vector4()> get;
  std::function<void(const Vector4&)> set;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  std::vector<uint32_t> children;
  std::vector<Vector3> points;
  std::vector<float> lengths;  // path: length travelled at each sample

  // A tween of no length plays once whatever `loops` says, as repeating it would add no time.
  int Loops() const { return duration > 0 ? loops : 1; }
  // The whole play time, delay included and counted once: a delay of 0.5 with 3 loops of 1 s gives
  // 3.5.
  double Span() const { return loops < 0 ? kForever : delay + static_cast<double>(duration) * Loops(); }
  // In a Yoyo tween the odd loops, counted from 0, run backward.
  bool Back(int c) const { return loopType == LoopType::Yoyo && (c & 1); }
};

struct TweenSystem::Impl {
  std::deque<TweenRec> recs;
  std::vector<uint32_t> freeList;
  // An entry is an index into `recs`, or kNone for a hole. Tweens inside a sequence are not
  // listed; they are advanced and released through the sequence that holds them.
  std::vector<uint32_t> lists[2];  // top-level tweens by pass, in creation order

  // ---- records ----
  TweenRec* Find(uint32_t index, uint32_t id) {
    // The id makes old handles harmless: Release sets it to 0 and Alloc gives a new one, so a
    // handle to an earlier use of the record finds nothing.
    if (id == 0 || index >= recs.size() || recs[index].id != id) return nullptr;
    return &recs[index];
  }
  TweenRec* Live(uint32_t index, uint32_t id) {
    TweenRec* r = Find(index, id);
    return r && !r->killed ? r : nullptr;
  }
  // A live top-level record, or null with a warning for a tween inside a sequence.
  TweenRec* Controllable(uint32_t index, uint32_t id, const char* what) {
    // A sequence sets the play position of its children itself, so pausing, completing or killing
    // one alone would put it out of step with the timeline.
    TweenRec* r = Live(index, id);
    if (r && r->parent != kNone) {
      log::Warn(std::string("tween: ") + what + " on a tween inside a sequence is ignored");
      return nullptr;
    }
    return r;
  }
  TweenRec& Root(TweenRec& r) {
    TweenRec* p = &r;
    while (p->parent != kNone) p = &recs[p->parent];
    return *p;
  }

  uint32_t Alloc(Prop prop, float duration, bool listed = true) {
    uint32_t idx;
    if (!freeList.empty()) {
      idx = freeList.back();
      freeList.pop_back();
    } else {
      idx = static_cast<uint32_t>(recs.size());
      recs.emplace_back();
    }
    TweenRec& r = recs[idx];
    r.id = NewId();
    r.parent = kNone;
    r.prop = prop;
    r.axes = 7;
    r.rotate = RotateMode::Fast;
    r.ease = kDefaultEase;
    r.loopType = LoopType::Restart;
    r.update = TweenUpdate::Normal;
    r.pathType = PathType::CatmullRom;
    r.realtime = r.paused = r.killed = r.started = r.hasFrom = r.visited = r.backward = false;
    r.loops = 1;
    r.cycle = 0;
    r.resolution = 1;
    r.delay = 0;
    // The comparison fails for NaN as well as for negative lengths, and both become 0.
    r.duration = duration > 0 ? duration : 0;  // also NaN
    r.at = r.lastAt = 0;
    r.pos = 0;
    r.from = r.to = Vector4(0);
    r.qfrom = r.qto = Quaternion(1, 0, 0, 0);
    // List 0 must stay the list of TweenUpdate::Normal, the pass set above, because Unlist finds
    // the list through `update`.
    if (listed) lists[0].push_back(idx);
    return idx;
  }

  void Release(uint32_t idx) {
    TweenRec& r = recs[idx];
    // Children go with their sequence, since no pass list holds them. Clearing the functions below
    // also frees whatever they captured at once, not when the record is next used.
    for (uint32_t c : r.children) Release(c);
    r.id = 0;
    r.target = nullptr;
    r.owner = nullptr;
    r.link = nullptr;
    r.get = nullptr;
    r.set = nullptr;
    r.onStart = r.onUpdate = r.onComplete = r.onKill = nullptr;
    r.children.clear();
    r.points.clear();
    r.lengths.clear();
    freeList.push_back(idx);
  }

  // Takes a top-level record off its pass list (it goes into a sequence or to
  // another pass). The slot becomes a hole that the next compaction removes,
  // so a pass walking the list is not disturbed.
  void Unlist(uint32_t idx) {
    auto& list = lists[static_cast<int>(recs[idx].update)];
    // Searches from the end because a tween being moved has usually just been made.
    for (size_t i = list.size(); i-- > 0;)
      if (list[i] == idx) { list[i] = kNone; return; }
  }

  // The one place where killed top-level records are released. It closes the holes in place and
  // keeps the order, as `w` never gets ahead of the entry being read.
  void Compact(std::vector<uint32_t>& list) {
    size_t w = 0;
    for (uint32_t idx : list) {
      if (idx == kNone) continue;
      if (recs[idx].killed) { Release(idx); continue; }
      list[w++] = idx;
    }
    list.resize(w);
  }

  // ---- targets ----
  static bool TargetsAlive(const TweenRec& r, const std::deque<TweenRec>& all) {
    // One lost target or link anywhere inside a sequence makes the whole sequence count as dead.
    if (Dead(r.target) || Dead(r.link)) return false;
    for (uint32_t c : r.children)
      if (!TargetsAlive(all[c], all)) return false;
    return true;
  }
  bool Matches(const TweenRec& r, const Object* o) const {
    // For a component the owner is its game object, so a search by game object finds tweens on its
    // transform and other components. A sequence matches when any tween inside it does.
    if (Same(r.target, o) || Same(r.owner, o)) return true;
    for (uint32_t c : r.children)
      if (Matches(recs[c], o)) return true;
    return false;
  }
  static void SetTarget(TweenRec& r, const Object* o) {
    if (!o) { r.target = r.owner = nullptr; return; }
    Object* obj = const_cast<Object*>(o);
    r.target = obj;
    const auto* c = dynamic_cast<const Component*>(o);
    r.owner = c ? static_cast<Object*>(c->gameObject()) : obj;
  }
  // The cast is unchecked: it relies on transform tweens having a Transform as target, which
  // NewTransformTween provides and TweenHandle::SetTarget enforces for the objects it is given.
  Transform* TransformOf(const TweenRec& r) const { return static_cast<Transform*>(r.target.get()); }

  // ---- values ----
  // Reads the start values; false when the target is gone.
  bool Startup(TweenRec& r) {
    switch (r.prop) {
      case Prop::Callback:
      case Prop::Sequence:
        return true;
      case Prop::Value:
        // Start values are read when the tween starts, not when it is made, so a tween placed
        // after another in a sequence begins where the first one left off. Without a getter or a
        // given start, `from` stays 0.
        if (!r.hasFrom && r.get) r.from = r.get();
        return true;
      default:
        break;
    }
    Transform* t = TransformOf(r);
    if (!t) return false;
    switch (r.prop) {
      case Prop::Position: r.from = Vector4(t->position(), 0); break;
      case Prop::LocalPosition: r.from = Vector4(t->localPosition(), 0); break;
      case Prop::Scale: r.from = Vector4(t->localScale(), 0); break;
      case Prop::Rotation:
      case Prop::LocalRotation: {
        const Quaternion q = r.prop == Prop::Rotation ? t->rotation() : t->localRotation();
        // Fast turns between two orientations by the shorter way, so a turn from 0 to 360 degrees
        // does not move. The other modes blend the angles themselves, and the same turn goes all
        // the way round.
        if (r.rotate == RotateMode::Fast) {
          r.qfrom = q;
          r.qto = Euler(Vector3(r.to));
        } else {
          r.from = Vector4(ToEuler(q), 0);
        }
        break;
      }
      case Prop::Path: {
        const Vector3 p = t->position();
        // The path begins where the object is now, unless the first point is already there within
        // 0.0001; a doubled point would add a segment of no length.
        if (r.points.empty() || Distance(p, r.points.front()) > 1e-4f) r.points.insert(r.points.begin(), p);
        BuildPath(r);
        break;
      }
      default:
        break;
    }
    return true;
  }

  // `seg` must have a point after it. The curve passes through every given point: u = 0 gives
  // points[seg] and u = 1 the next one. At the ends of the path the missing neighbour is mirrored,
  // so with points 0 and 10 the one before is taken as -10.
  static Vector3 PathAt(const TweenRec& r, size_t seg, float u) {
    const auto& p = r.points;
    const Vector3& p1 = p[seg];
    const Vector3& p2 = p[seg + 1];
    if (r.pathType == PathType::Linear) return p1 + (p2 - p1) * u;
    const size_t n = p.size();
    const Vector3 p0 = seg > 0 ? p[seg - 1] : 2.0f * p1 - p2;
    const Vector3 p3 = seg + 2 < n ? p[seg + 2] : 2.0f * p2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
  }
  static void BuildPath(TweenRec& r) {
    r.lengths.clear();
    // With fewer than two points `lengths` stays empty, and PathPoint then returns the single
    // point or zero.
    if (r.points.size() < 2) return;
    r.lengths.push_back(0);
    Vector3 prev = r.points[0];
    for (size_t seg = 0; seg + 1 < r.points.size(); ++seg)
      for (int k = 1; k <= r.resolution; ++k) {
        // Curved length is approximated by straight chords, `resolution` for each segment. Three
        // points at resolution 10 give 21 entries, the first being 0.
        const Vector3 q = PathAt(r, seg, static_cast<float>(k) / r.resolution);
        r.lengths.push_back(r.lengths.back() + Distance(prev, q));
        prev = q;
      }
  }
  // The point at a share `e` of the path's length.
  static Vector3 PathPoint(const TweenRec& r, float e) {
    if (r.points.empty()) return Vector3(0);
    // Eases that overshoot give values below 0 or above 1; on a path these stay at its ends.
    if (r.lengths.size() < 2 || e <= 0) return r.points.front();
    if (e >= 1) return r.points.back();
    const float d = e * r.lengths.back();
    const auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), d);
    // The clamps keep j + 1 and, further down, seg + 1 inside their vectors when rounding lands on
    // the last entry.
    const size_t j = std::min<size_t>(std::max<ptrdiff_t>(it - r.lengths.begin() - 1, 0), r.lengths.size() - 2);
    const float span = r.lengths[j + 1] - r.lengths[j];
    const float f = span > 0 ? (d - r.lengths[j]) / span : 0;
    const float param = (static_cast<float>(j) + f) / r.resolution;
    const size_t seg = std::min(static_cast<size_t>(param), r.points.size() - 2);
    return PathAt(r, seg, param - static_cast<float>(seg));
  }

  // Writes the value at eased progress `e` of loop number `inc` (Incremental);
  // false when the target is gone.
  bool Apply(TweenRec& r, float e, int inc) {
    // Each Incremental loop starts where the last one ended: from 0 to 10, in loop 2 at e = 0.5,
    // the value is 5 plus 2 times 10, so 25.
    const Vector4 v = r.from * (1 - e) + r.to * e + (r.to - r.from) * static_cast<float>(inc);
    if (r.prop == Prop::Value) {
      if (r.set) r.set(v);
      return true;
    }
    Transform* t = TransformOf(r);
    if (!t) return false;
    switch (r.prop) {
      case Prop::Position:
      case Prop::LocalPosition: {
        const bool world = r.prop == Prop::Position;
        // A single-axis tween reads the present position and replaces only its own axes, so tweens
        // on x and y, or other code, can move the same object at once.
        Vector3 p = r.axes == 7 ? Vector3(v) : (world ? t->position() : t->localPosition());
        for (int i = 0; i < 3 && r.axes != 7; ++i)
          if (r.axes & (1 << i)) p[i] = v[i];
        if (world) t->SetPosition(p); else t->SetLocalPosition(p);
        break;
      }
      case Prop::Scale: t->SetLocalScale(Vector3(v)); break;
      case Prop::Rotation:
      case Prop::LocalRotation: {
        const Quaternion q = r.rotate == RotateMode::Fast ? glm::normalize(glm::slerp(r.qfrom, r.qto, e))
                                                          : Euler(Vector3(v));
        if (r.prop == Prop::Rotation) t->SetRotation(q); else t->SetLocalRotation(q);
        break;
      }
      case Prop::Path: {
        Vector3 p = PathPoint(r, e);
        // Later loops are shifted by the distance between the path's ends, so the path continues
        // from where it stopped.
        if (inc && !r.points.empty()) p += (r.points.back() - r.points.front()) * static_cast<float>(inc);
        t->SetPosition(p);
        break;
      }
      default:
        break;
    }
    return true;
  }

  // Renders a simple tween at `t` seconds past its delay.
  bool Render(TweenRec& r, double t) {
    if (r.prop == Prop::Callback) return true;
    int c = 0;
    double u = 1;
    // With duration 2, loops 3 and t = 3.5 the loop is 1 and u is 0.75, or 0.25 when Yoyo plays it
    // backward. At t = 6 the loop number would be 3, so it is held at 2 with u = 1, which gives
    // the exact end. A tween without length goes straight to its end value.
    if (r.duration > 0) {
      const double d = r.duration;
      c = static_cast<int>(std::floor(t / d));
      double local = t - c * d;
      if (r.loops > 0 && c >= r.loops) { c = r.loops - 1; local = d; }
      u = local / d;
    }
    if (r.Back(c)) u = 1 - u;
    const float e = Evaluate(r.ease, static_cast<float>(u));
    return Apply(r, e, r.loopType == LoopType::Incremental ? c : 0);
  }

  // ---- playback ----
  static void Fire(const std::function<void()>& fn) {
    if (fn) fn();
  }

  void KillTree(TweenRec& r, bool callbacks) {
    // The mark is set before the callbacks run, so a kill from inside one of them returns here and
    // OnKill runs only once. The record itself stays in place until Compact, as callers up the
    // stack still hold references to it.
    if (r.killed) return;
    r.killed = true;
    for (uint32_t c : r.children) KillTree(recs[c], callbacks);
    if (callbacks) Fire(r.onKill);
  }

  // Moves the play position to `to` (seconds, delay included), starting the
  // tween when it passes its delay, writing its value and running OnUpdate.
  void Seek(TweenRec& r, double to) {
    if (Dead(r.target) || Dead(r.link)) {  // gone since the pass checked (DestroyImmediate in a callback)
      // The whole tree goes, not just this tween, because a sequence cannot play on with a dead
      // part. No callbacks run, as the objects they use may be gone too.
      KillTree(Root(r), false);
      return;
    }
    // Kept to learn the direction of the seek, which a sequence needs to play its children forward
    // or backward.
    const double from = r.pos;
    r.pos = to;
    double t = to - r.delay;
    // Only a tween that has never started waits here. One that is sought back into its delay later
    // is drawn at its start value.
    if (t < -kEps && !r.started) return;  // still in its delay
    if (t < 0) t = 0;
    if (!r.started) {
      r.started = true;
      if (!Startup(r)) { KillTree(Root(r), false); return; }
      Fire(r.onStart);
      // Any callback may kill this tween or its sequence, so the flag is tested after each step
      // that can run one.
      if (r.killed) return;
    }
    if (r.prop == Prop::Sequence) {
      PlaySequence(r, t, to < from);
      if (r.killed) return;
    } else if (!Render(r, t)) {
      KillTree(Root(r), false);
      return;
    }
    Fire(r.onUpdate);
  }

  // For a Restart sequence of 2 s that jumps to 4.5, cycles 0 and 1 are each played to their end
  // and rewound, then cycle 2 is played to 0.5. No child's end or callback is lost in a long
  // frame.
  void PlaySequence(TweenRec& s, double t, bool seekingBack) {
    const double d = s.duration;
    int c = 0;
    double local = 0;
    if (d > 0) {
      c = static_cast<int>(std::floor(t / d));
      local = t - c * d;
      if (s.loops > 0 && c >= s.loops) { c = s.loops - 1; local = d; }
    }
    while (s.cycle < c) {  // finish the cycles passed
      const bool back = s.Back(s.cycle);
      PlayCycle(s, back ? 0 : d, back);
      if (s.killed) return;
      ++s.cycle;
      // A Yoyo cycle starts where the one before ended, so it needs no rewind.
      if (s.loopType != LoopType::Yoyo) {
        Rewind(s);
        if (s.killed) return;
      }
    }
    const bool cycleBack = s.Back(c);
    // A backward cycle that is itself being sought backward runs forward again, hence the
    // inequality. This happens when a sequence is rewound.
    PlayCycle(s, cycleBack ? d - local : local, cycleBack != seekingBack);
  }

  // Plays the current cycle's children up to local time `b`.
  void PlayCycle(TweenRec& s, double b, bool back) {
    // `visited` has a meaning for one direction only, so the marks are dropped when the direction
    // turns.
    if (s.backward != back) {
      for (uint32_t c : s.children) recs[c].visited = false;
      s.backward = back;
    }
    const size_t n = s.children.size();
    if (!back) {
      for (size_t i = 0; i < n; ++i) {
        TweenRec& c = recs[s.children[i]];
        if (c.visited || c.at > b + kEps) continue;
        const double span = c.Span();
        const double local = std::clamp(b - c.at, 0.0, span);
        // A callback child has no value to write; its function is kept in onComplete and fires
        // below once the playhead reaches it.
        if (c.prop != Prop::Callback) {
          Seek(c, local);
          if (s.killed) return;
        }
        if (c.prop == Prop::Callback || local >= span - kEps) {
          // Marked before the function runs, so it cannot fire twice in this cycle. OnComplete of
          // a child thus runs once per cycle, while its OnKill waits until the whole sequence is
          // killed.
          c.visited = true;
          Fire(c.onComplete);
          if (s.killed) return;
        }
      }
    } else {
      // Later children are undone first, so when several write the same property the earliest has
      // the last word.
      for (size_t i = n; i-- > 0;) {
        TweenRec& c = recs[s.children[i]];
        const double span = c.Span();
        // Skips children that lie wholly before the playhead: going backward, they have not been
        // reached yet.
        if (c.visited || c.at + span < b - kEps) continue;
        if (c.prop == Prop::Callback) {
          c.visited = true;
          Fire(c.onComplete);
        } else if (c.started) {
          // A child that never started has no start values to go back to, so it is left alone.
          const double local = std::clamp(b - c.at, 0.0, span);
          Seek(c, local);
          if (local <= kEps) c.visited = true;
        }
        if (s.killed) return;
      }
    }
  }

  // Back to the start for the next loop: the children's start values, the
  // earliest written last.
  void Rewind(TweenRec& s) {
    for (size_t i = s.children.size(); i-- > 0;) {
      TweenRec& c = recs[s.children[i]];
      if (c.prop != Prop::Callback && c.started) {
        Seek(c, 0);
        if (s.killed) return;
      }
    }
    // Done after the seeks, so that the next cycle plays every child anew, in the forward
    // direction.
    for (uint32_t c : s.children) recs[c].visited = false;
    s.backward = false;
  }

  void Finish(TweenRec& r) {
    // OnComplete runs before OnKill. If it kills the tween itself, the KillTree call returns at
    // once.
    Fire(r.onComplete);
    KillTree(r, true);
  }

  void Advance(TweenRec& r, double dt) {
    const double total = r.Span();
    double to = r.pos + dt;
    const bool done = to >= total - kEps;
    // The last step lands exactly on the total, so the end value is not overshot by part of a
    // frame.
    if (done) to = total;
    else if (dt <= 0 && r.started) return;  // frozen: leave the value to whoever else writes it
    Seek(r, to);
    if (!r.killed && done) Finish(r);
  }

  void Complete(TweenRec& r) {
    if (!TargetsAlive(r, recs)) {  // died since the last pass: goes silently, as it would have there
      KillTree(r, false);
      return;
    }
    if (r.loops < 0) {  // forever: to the end of the loop it is in
      // The present loop becomes the last one: with duration 0.5 and 0.7 s played, loops becomes 2
      // and the tween ends at 1.0 s.
      const double d = r.duration;
      r.loops = d > 0 ? static_cast<int>(std::floor(std::max(0.0, r.pos - r.delay) / d)) + 1 : 1;
    }
    Seek(r, r.Span());
    if (!r.killed) Finish(r);
  }

  void Pass(TweenUpdate pass) {
    auto& list = lists[static_cast<int>(pass)];
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    const size_t n = list.size();  // tweens made during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
      // Read by index on each turn, because a callback that makes a tween can reallocate the list.
      // The record reference stays valid since adding at the end of a deque does not move its
      // elements.
      const uint32_t idx = list[i];
      if (idx == kNone) continue;
      TweenRec& r = recs[idx];
      if (r.killed || r.paused) continue;
      if (!TargetsAlive(r, recs)) { KillTree(r, false); continue; }
      Advance(r, r.realtime ? real : scaled);
    }
    Compact(list);
  }

  // Every live top-level tween, in creation order; `fn` may kill or complete it.
  template <class F> int ForEachTop(F&& fn) {
    // Counts the tweens for which `fn` returned true. A sequence counts as one, whatever it
    // contains.
    int count = 0;
    for (auto& list : lists) {
      const size_t n = list.size();
      for (size_t i = 0; i < n; ++i) {
        const uint32_t idx = list[i];
        if (idx == kNone || recs[idx].killed) continue;
        count += fn(recs[idx]) ? 1 : 0;
      }
    }
    return count;
  }
  void End(TweenRec& r, bool complete) {
    if (complete) Complete(r);
    else KillTree(r, true);
  }

  // ---- sequences ----
  enum class Place { End, Join, At };
  // A refused tween is not taken off its pass list, so it goes on playing by itself. A refused
  // call logs a warning, except when the sequence itself is gone.
  void AddChild(uint32_t seqIndex, uint32_t seqId, uint32_t childIndex, uint32_t childId, Place place, float at) {
    TweenRec* s = Live(seqIndex, seqId);
    if (!s) return;
    if (s->prop != Prop::Sequence) { log::Warn("tween: only a sequence takes other tweens"); return; }
    if (s->started) { log::Warn("tween: a sequence cannot change once it has started"); return; }
    TweenRec* c = Live(childIndex, childId);
    if (!c) { log::Warn("tween: a tween that is gone cannot go into a sequence"); return; }
    if (c == s || c->parent != kNone || c->started) {
      log::Warn("tween: a tween in a sequence must be new and in no other sequence");
      return;
    }
    // Walks up the sequences around this one; adding one of them would make a ring, and the walks
    // over children and parents would not end.
    for (uint32_t p = s->parent; p != kNone; p = recs[p].parent)
      if (p == childIndex) { log::Warn("tween: a sequence cannot contain itself"); return; }
    if (c->loops < 0) { log::Warn("tween: endless loops inside a sequence play once"); c->loops = 1; }
    if (c->prop == Prop::Sequence && c->loops != 1) {
      log::Warn("tween: a sequence inside a sequence plays once");
      c->loops = 1;
    }
    // The sequence now drives the tween; left in the list it would be advanced twice each frame.
    Unlist(childIndex);
    Put(seqIndex, childIndex, place, at);
  }
  void Put(uint32_t seqIndex, uint32_t childIndex, Place place, float at) {
    TweenRec& s = recs[seqIndex];
    TweenRec& c = recs[childIndex];
    c.parent = seqIndex;
    // Append A of 1 s, Join B of 2 s, Append C: A and B start at 0 and the timeline grows to 2, so
    // C starts at 2. The span is measured here, so a child's delay and loops should be set before
    // it is added.
    c.at = place == Place::End ? s.duration : place == Place::Join ? s.lastAt : std::max(0.0f, at);
    s.lastAt = c.at;
    s.children.push_back(childIndex);
    s.duration = std::max(s.duration, static_cast<float>(c.at + c.Span()));
  }
  TweenRec* Building(uint32_t index, uint32_t id) {
    TweenRec* s = Live(index, id);
    if (!s) return nullptr;
    if (s->prop != Prop::Sequence) { log::Warn("tween: intervals and callbacks go into sequences only"); return nullptr; }
    if (s->started) { log::Warn("tween: a sequence cannot change once it has started"); return nullptr; }
    return s;
  }
};

// ---------------------------------------------------------------------------

namespace {
// Goes through the system of the current world, so a handle is looked up there and not in the
// world that made it.
TweenSystem::Impl& Sys() { return GetSystem<TweenSystem>().impl(); }
}  // namespace

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {}
TweenSystem::~TweenSystem() = default;
void TweenSystem::AfterUpdate() { impl_->Pass(TweenUpdate::Normal); }
void TweenSystem::AfterLateUpdate() { impl_->Pass(TweenUpdate::Late); }

// ---- handle: settings ----

TweenRec* TweenHandle::live() const { return id_ ? Sys().Live(index_, id_) : nullptr; }

TweenHandle TweenHandle::Ease(engine::Ease ease) const {
  if (TweenRec* r = live()) r->ease = ease;
  return *this;
}
TweenHandle TweenHandle::Delay(float seconds) const {
  if (TweenRec* r = live()) r->delay = seconds > 0 ? seconds : 0;
  return *this;
}
TweenHandle TweenHandle::Loops(int count, LoopType type) const {
  if (TweenRec* r = live()) {
    // Negative counts all become -1 for endless, and 0 becomes 1.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType = type;
  }
  return *this;
}
TweenHandle TweenHandle::SetRealtime(bool realtime) const {
  if (TweenRec* r = live()) r->realtime = realtime;
  return *this;
}
TweenHandle TweenHandle::SetUpdate(TweenUpdate pass) const {
  TweenRec* r = live();
  if (!r || r->update == pass) return *this;
  if (r->parent == kNone) {
    auto& sys = Sys();
    // Must come before `update` changes, as Unlist uses the old value to find the list. The tween
    // joins the end of the other list, so it now runs after the tweens already there.
    sys.Unlist(index_);
    sys.lists[static_cast<int>(pass)].push_back(index_);
  }
  r->update = pass;
  return *this;
}
TweenHandle TweenHandle::SetTarget(const Object* target) const {
  TweenRec* r = live();
  if (!r) return *this;
  // A tween that moves a transform writes through its target: it keeps its
  // transform (Link names what else it dies with).
  const bool movesTransform = r->prop != Prop::Callback && r->prop != Prop::Value && r->prop != Prop::Sequence;
  // TransformOf casts the target without a check, so an object of another type must not get in.
  if (movesTransform && target && !dynamic_cast<const Transform*>(target)) {
    log::Error("tween: SetTarget on a transform tween names no transform; the tween keeps its transform (use Link)");
    return *this;
  }
  TweenSystem::Impl::SetTarget(*r, target);
  return *this;
}
TweenHandle TweenHandle::Link(const Object* object) const {
  if (TweenRec* r = live()) r->link = const_cast<Object*>(object);
  return *this;
}
namespace {
using Callback = std::function<void()> TweenRec::*;
TweenHandle SetCallback(TweenHandle h, TweenRec* r, Callback slot, std::function<void()> fn) {
  // Sets the slot, so a second call for the same event replaces the first function.
  if (r) r->*slot = std::move(fn);
  return h;
}
}  // namespace
TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
  return SetCallback(*this, live(), &TweenRec::onStart, std::move(fn));
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
  return SetCallback(*this, live(), &TweenRec::onUpdate, std::move(fn));
}
TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
  return SetCallback(*this, live(), &TweenRec::onComplete, std::move(fn));
}
TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
  return SetCallback(*this, live(), &TweenRec::onKill, std::move(fn));
}

// ---- handle: sequences ----

TweenHandle TweenHandle::Append(TweenHandle tween) const {
  if (id_) Sys().AddChild(index_, id_, tween.index_, tween.id_, TweenSystem::Impl::Place::End, 0);
  return *this;
}
TweenHandle TweenHandle::Join(TweenHandle tween) const {
  if (id_) Sys().AddChild(index_, id_, tween.index_, tween.id_, TweenSystem::Impl::Place::Join, 0);
  return *this;
}
TweenHandle TweenHandle::Insert(float at, TweenHandle tween) const {
  if (id_) Sys().AddChild(index_, id_, tween.index_, tween.id_, TweenSystem::Impl::Place::At, at);
  return *this;
}
TweenHandle TweenHandle::AppendInterval(float seconds) const {
  if (id_ == 0) return *this;
  if (TweenRec* s = Sys().Building(index_, id_)) {
    // A Join that follows starts together with the gap, not after it.
    s->lastAt = s->duration;
    s->duration += std::max(seconds, 0.0f);
  }
  return *this;
}
TweenHandle TweenHandle::PrependInterval(float seconds) const {
  if (id_ == 0) return *this;
  auto& sys = Sys();
  if (TweenRec* s = sys.Building(index_, id_)) {
    const float d = std::max(seconds, 0.0f);
    // Moves the whole timeline later by `d`; lastAt moves as well, so a later Join still lines up
    // with the item added last.
    for (uint32_t c : s->children) sys.recs[c].at += d;
    s->duration += d;
    s->lastAt += d;
  }
  return *this;
}
TweenHandle TweenHandle::InsertCallback(float at, std::function<void()> fn) const {
  if (id_ == 0) return *this;
  auto& sys = Sys();
  if (sys.Building(index_, id_)) {
    // Not listed, as it goes straight into the sequence and no pass should see it on its own.
    const uint32_t c = sys.Alloc(Prop::Callback, 0, /*listed=*/false);
    sys.recs[c].onComplete = std::move(fn);
    // A negative time means "at the end", which is how AppendCallback uses it.
    sys.Put(index_, c, at < 0 ? TweenSystem::Impl::Place::End : TweenSystem::Impl::Place::At, at);
  }
  return *this;
}
TweenHandle TweenHandle::AppendCallback(std::function<void()> fn) const { return InsertCallback(-1, std::move(fn)); }

// ---- handle: control ----

bool TweenHandle::IsActive() const { return id_ != 0 && Sys().Live(index_, id_) != nullptr; }
bool TweenHandle::IsPlaying() const {
  if (id_ == 0) return false;
  auto& sys = Sys();
  TweenRec* r = sys.Live(index_, id_);
  // A child takes the pause state of its outermost sequence. A tween still waiting in its delay
  // counts as playing.
  return r && !sys.Root(*r).paused;
}
void TweenHandle::Pause() const {
  if (id_ == 0) return;
  if (TweenRec* r = Sys().Controllable(index_, id_, "Pause")) r->paused = true;
}
void TweenHandle::Play() const {
  if (id_ == 0) return;
  if (TweenRec* r = Sys().Controllable(index_, id_, "Play")) r->paused = false;
}
void TweenHandle::Complete() const {
  if (id_ == 0) return;
  auto& sys = Sys();
  if (TweenRec* r = sys.Controllable(index_, id_, "Complete")) sys.Complete(*r);
}
void TweenHandle::Kill(bool complete) const {
  if (id_ == 0) return;
  auto& sys = Sys();
  if (TweenRec* r = sys.Controllable(index_, id_, "Kill")) sys.End(*r, complete);
}
float TweenHandle::Duration() const {
  if (id_ == 0) return 0;
  TweenRec* r = Sys().Live(index_, id_);
  // The length of one loop without the delay; for a sequence, the timeline built so far.
  return r ? r->duration : 0;
}

// ---- factories ----

TweenHandle Tween::Wrap(uint32_t index) {
  // A failed factory gives an empty handle, on which later calls do nothing, so a chain of
  // settings needs no test.
  return index == kNone ? TweenHandle() : TweenHandle(index, Sys().recs[index].id);
}

namespace {
uint32_t NewTransformTween(Transform* t, Prop prop, const Vector3& to, float duration, uint8_t axes = 7) {
  if (!t) {
    log::Error("tween: a transform tween needs a transform");
    return kNone;
  }
  auto& sys = Sys();
  const uint32_t idx = sys.Alloc(prop, duration);
  TweenRec& r = sys.recs[idx];
  TweenSystem::Impl::SetTarget(r, t);
  // For a single-axis tween the other components are 0, and the `axes` mask keeps them from being
  // written.
  r.to = Vector4(to, 0);
  r.axes = axes;
  return idx;
}
uint32_t NewValueTween(float duration, std::function<Vector4()> get, std::function<void(const Vector4&)> set,
                       const Vector4* from, const Vector4& to) {
  auto& sys = Sys();
  const uint32_t idx = sys.Alloc(Prop::Value, duration);
  TweenRec& r = sys.recs[idx];
  r.get = std::move(get);
  r.set = std::move(set);
  r.hasFrom = from != nullptr;
  if (from) r.from = *from;
  r.to = to;
  return idx;
}
Vector3 Axis(int axis, float v) {
  Vector3 a(0);
  a[axis] = v;
  return a;
}
}  // namespace

TweenHandle Tween::Move(Transform* t, const Vector3& to, float d) { return Wrap(NewTransformTween(t, Prop::Position, to, d)); }
TweenHandle Tween::MoveX(Transform* t, float to, float d) { return Wrap(NewTransformTween(t, Prop::Position, Axis(0, to), d, 1)); }
TweenHandle Tween::MoveY(Transform* t, float to, float d) { return Wrap(NewTransformTween(t, Prop::Position, Axis(1, to), d, 2)); }
TweenHandle Tween::MoveZ(Transform* t, float to, float d) { return Wrap(NewTransformTween(t, Prop::Position, Axis(2, to), d, 4)); }
TweenHandle Tween::LocalMove(Transform* t, const Vector3& to, float d) {
  return Wrap(NewTransformTween(t, Prop::LocalPosition, to, d));
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float d) {
  return Wrap(NewTransformTween(t, Prop::LocalPosition, Axis(0, to), d, 1));
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float d) {
  return Wrap(NewTransformTween(t, Prop::LocalPosition, Axis(1, to), d, 2));
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float d) {
  return Wrap(NewTransformTween(t, Prop::LocalPosition, Axis(2, to), d, 4));
}
TweenHandle Tween::Rotate(Transform* t, const Vector3& eulerTo, float d, RotateMode mode) {
  const uint32_t idx = NewTransformTween(t, Prop::Rotation, eulerTo, d);
  // Tested before the record is touched, since kNone is not a valid index into `recs`.
  if (idx == kNone) return {};
  Sys().recs[idx].rotate = mode;
  return Wrap(idx);
}
TweenHandle Tween::LocalRotate(Transform* t, const Vector3& eulerTo, float d, RotateMode mode) {
  const uint32_t idx = NewTransformTween(t, Prop::LocalRotation, eulerTo, d);
  if (idx == kNone) return {};
  Sys().recs[idx].rotate = mode;
  return Wrap(idx);
}
TweenHandle Tween::Scale(Transform* t, const Vector3& to, float d) { return Wrap(NewTransformTween(t, Prop::Scale, to, d)); }
TweenHandle Tween::Scale(Transform* t, float to, float d) { return Scale(t, Vector3(to), d); }
TweenHandle Tween::Path(Transform* t, std::vector<Vector3> points, float d, PathType type, int resolution) {
  const uint32_t idx = NewTransformTween(t, Prop::Path, Vector3(0), d);
  if (idx == kNone) return {};
  TweenRec& r = Sys().recs[idx];
  r.points = std::move(points);
  r.points.reserve(r.points.size() + 1);  // room for the start point
  r.pathType = type;
  r.resolution = type == PathType::Linear ? 1 : std::max(resolution, 1);
  // With the start point added there are as many segments as given points: 2 points at resolution
  // 10 need 21 entries. Reserving now spares the allocations when the tween starts.
  r.lengths.reserve(r.points.size() * r.resolution + 1);
  return Wrap(idx);
}

// Without a getter the tween starts from 0; without a setter it runs and fires its callbacks but
// writes nothing.
TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
  return Wrap(NewValueTween(
      d, getter ? [g = std::move(getter)] { return Vector4(g(), 0, 0, 0); } : std::function<Vector4()>(),
      [s = std::move(setter)](const Vector4& v) { if (s) s(v.x); }, nullptr, Vector4(to, 0, 0, 0)));
}
// Values run as floats and are rounded to the nearest whole number, so going from 0 to 10 the
// setter first gets 10 at 9.5. Integers beyond 16777216 may not be exact.
TweenHandle Tween::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to, float d) {
  return Wrap(NewValueTween(
      d, getter ? [g = std::move(getter)] { return Vector4(static_cast<float>(g()), 0, 0, 0); }
                : std::function<Vector4()>(),
      [s = std::move(setter)](const Vector4& v) { if (s) s(static_cast<int>(std::lround(v.x))); }, nullptr,
      Vector4(static_cast<float>(to), 0, 0, 0)));
}
TweenHandle Tween::ToVector(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                            const Vector3& to, float d) {
  return Wrap(NewValueTween(
      d, getter ? [g = std::move(getter)] { return Vector4(g(), 0); } : std::function<Vector4()>(),
      [s = std::move(setter)](const Vector4& v) { if (s) s(Vector3(v)); }, nullptr, Vector4(to, 0)));
}
TweenHandle Tween::ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter,
                           const Color& to, float d) {
  return Wrap(NewValueTween(
      d, getter ? [g = std::move(getter)] { return ToVec4(g()); } : std::function<Vector4()>(),
      [s = std::move(setter)](const Vector4& v) { if (s) s(ToColor4(v)); }, nullptr, ToVec4(to)));
}
TweenHandle Tween::Value(float from, float to, float d, std::function<void(float)> onValue) {
  // The start is fixed here, unlike in To, which asks its getter when the tween starts.
  const Vector4 f(from, 0, 0, 0);
  return Wrap(NewValueTween(
      d, {}, [s = std::move(onValue)](const Vector4& v) { if (s) s(v.x); }, &f, Vector4(to, 0, 0, 0)));
}
TweenHandle Tween::ValueInt(int from, int to, float d, std::function<void(int)> onValue) {
  const Vector4 f(static_cast<float>(from), 0, 0, 0);
  return Wrap(NewValueTween(
      d, {}, [s = std::move(onValue)](const Vector4& v) { if (s) s(static_cast<int>(std::lround(v.x))); }, &f,
      Vector4(static_cast<float>(to), 0, 0, 0)));
}
TweenHandle Tween::ValueVector(const Vector3& from, const Vector3& to, float d,
                               std::function<void(const Vector3&)> onValue) {
  const Vector4 f(from, 0);
  return Wrap(NewValueTween(
      d, {}, [s = std::move(onValue)](const Vector4& v) { if (s) s(Vector3(v)); }, &f, Vector4(to, 0)));
}
TweenHandle Tween::ValueColor(const Color& from, const Color& to, float d, std::function<void(const Color&)> onValue) {
  const Vector4 f = ToVec4(from);
  return Wrap(NewValueTween(
      d, {}, [s = std::move(onValue)](const Vector4& v) { if (s) s(ToColor4(v)); }, &f, ToVec4(to)));
}
TweenHandle Tween::Sequence() { return Wrap(Sys().Alloc(Prop::Sequence, 0)); }

// ---- by target ----

int Tween::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  auto& sys = Sys();
  return sys.ForEachTop([&](TweenRec& r) {
    // A match inside a sequence ends the whole sequence, including its tweens on other objects.
    if (!sys.Matches(r, target)) return false;
    sys.End(r, complete);
    return true;
  });
}
int Tween::KillAll(bool complete) {
  auto& sys = Sys();
  return sys.ForEachTop([&](TweenRec& r) {
    sys.End(r, complete);
    return true;
  });
}
bool Tween::IsTweening(const Object* target) {
  if (!target) return false;
  auto& sys = Sys();
  // Paused and delayed tweens count too; only killed ones do not.
  return sys.ForEachTop([&](TweenRec& r) { return sys.Matches(r, target); }) > 0;
}
int Tween::ActiveCount() {
  return Sys().ForEachTop([](TweenRec&) { return true; });
}
void Tween::Init() { (void)Sys(); }

}  // namespace engine
