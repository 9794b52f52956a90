// Tweens and easing curves: timing, loops, sequences, kills, targets, time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Absolute tolerance for values built up over many frames of float time. Checks that add further
// rounding pass a looser 1e-3f, while end values are mostly compared exactly.
constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Silences the log's stderr output for each tween test and turns it back on afterwards. The curve
// tests need no world and use plain TEST instead.
struct TweenTest : ::testing::Test {
  void SetUp() override { log::SetStderr(false); }
  void TearDown() override { log::SetStderr(true); }
};

// ---- easing ----

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Pins one or two points per listed curve. An Out curve mirrors its In curve, so their values at
// 0.5 sum to 1: InBounce 0.234375 and OutBounce 0.765625. An InOut curve at 0.25 is usually half
// its In curve at 0.5, so InOutBounce gives 0.1171875. InOutBack breaks that pattern: it dips to
// -0.0996818, further than half of InBack's -0.0876975.
TEST(Ease, KnownValues) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 0.2f, 0.2f},
      {Ease::InSine, 0.5f, 0.292893f},    {Ease::OutSine, 0.5f, 0.707107f},  {Ease::InOutSine, 0.25f, 0.146447f},
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},{Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.133975f},    {Ease::OutCirc, 0.5f, 0.866025f},  {Ease::InOutCirc, 0.25f, 0.066987f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},{Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBounce, 0.5f, 0.234375f},  {Ease::OutBounce, 0.5f, 0.765625f},{Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndInOutMeetsAtHalf) {
  // Walks the enum by number, so it relies on the values running from 0 without gaps and on
  // InOutBounce being the last one. A curve added after it would be skipped here.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    const std::string name = EaseName(e);
    // Exact equality on purpose: the tween tests below compare final values without a tolerance,
    // which a curve ending at 0.999999 would break.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << name;
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << name;
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << name;  // clamped outside [0, 1]
    EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << name;
    // rfind with position 0 can only match at the start of the string, so this is a prefix test
    // that picks out the InOut curves.
    if (name.rfind("InOut", 0) == 0) {
      EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-6f) << name;
    }
    Ease back;
    // ASSERT rather than EXPECT, because a failed parse may leave the uninitialised back unset and
    // the next line reads it.
    ASSERT_TRUE(ParseEase(name, back)) << name;
    EXPECT_EQ(back, e);
  }
  Ease unused;
  // The text starts with the valid name OutQuad, so a parser that accepted a matching prefix would
  // fail here.
  EXPECT_FALSE(ParseEase("OutQuadratic", unused));
}

// ---- single tweens ----

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnTargetWithOneCompletion) {
  // The world comes before any object or tween, since the creating calls take no world argument
  // and work on the current one.
  World w;
  Transform* t = CreateGameObject("x")->transform();
  int completed = 0, updates = 0;
  TweenHandle h = Tween::Move(t, {10, -4, 2}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
  EXPECT_TRUE(h.IsActive());
  EXPECT_FLOAT_EQ(h.Duration(), 0.5f);
  w.StepSeconds(0.25f);
  const float e = Evaluate(Ease::OutQuad, 0.5f);  // the default ease
  // The object starts at the origin, so its position is simply the target times the eased
  // progress: OutQuad gives 0.75 at half time, which puts it at (7.5, -3, 1.5).
  ExpectNear(t->position(), Vector3(10, -4, 2) * e);
  EXPECT_EQ(completed, 0);
  w.StepSeconds(0.25f);  // 30 frames of 1/60 s in all
  // No tolerance: the last frame has to land on the target itself, not on an interpolation that
  // comes close.
  EXPECT_EQ(t->position(), Vector3(10, -4, 2));
  EXPECT_EQ(completed, 1);
  // OnUpdate runs once per frame, and the completing frame counts too: 15 + 15 = 30.
  EXPECT_EQ(updates, 30);
  EXPECT_FALSE(h.IsActive());
  // Runs on past the end to show that a finished tween does not complete a second time.
  w.StepSeconds(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Each transform tween at half time (linear) and at its end.
struct TransformCase {
  const char* name;
  // Builds a tween lasting 1 s and leaves the ease alone; the test sets Linear on the returned
  // handle, so that half time means half way.
  std::function<TweenHandle(Transform*)> make;
  std::function<Vector3(Transform*)> read;
  // What read must return after 0.5 s and after 1 s, given the parent and start position set up in
  // the test body.
  Vector3 half, end;
};

// Lies on no coordinate axis, so a turn about x, y or z moves it. Comparing turned vectors also
// avoids comparing quaternions, where q and -q stand for the same rotation.
constexpr Vector3 kProbe{1, 2, 3};

TEST_F(TweenTest, TransformTweensReachTheirTargets) {
  // Starts are local (0, 2, 0), world (0, 12, 0), scale 1 and no rotation. A world move to (4, 2,
  // 0) is therefore at (2, 7, 0) half way, and MoveY to 0 is at 6. The shortest way to 300 degrees
  // is -60, so half way is -30. Beyond 360, the turn to 7140 is 19 full turns plus 300, passing
  // 3570 at half time.
  const TransformCase cases[] = {
      {"LocalMove", [](Transform* t) { return Tween::LocalMove(t, {4, 0, 0}, 1); },
       [](Transform* t) { return t->localPosition(); }, {2, 1, 0}, {4, 0, 0}},
      {"Move under a parent", [](Transform* t) { return Tween::Move(t, {4, 2, 0}, 1); },
       [](Transform* t) { return t->position(); }, {2, 7, 0}, {4, 2, 0}},
      {"MoveY", [](Transform* t) { return Tween::MoveY(t, 0, 1); },
       [](Transform* t) { return t->position(); }, {0, 6, 0}, {0, 0, 0}},
      {"LocalMoveZ", [](Transform* t) { return Tween::LocalMoveZ(t, 8, 1); },
       [](Transform* t) { return t->localPosition(); }, {0, 2, 4}, {0, 2, 8}},
      {"Scale", [](Transform* t) { return Tween::Scale(t, 3, 1); },
       [](Transform* t) { return t->localScale(); }, {2, 2, 2}, {3, 3, 3}},
      {"Scale vector", [](Transform* t) { return Tween::Scale(t, {1, 1, 0}, 1); },
       [](Transform* t) { return t->localScale(); }, {1, 1, 0.5f}, {1, 1, 0}},
      // Rotations compare where they turn a probe vector.
      {"LocalRotate", [](Transform* t) { return Tween::LocalRotate(t, {0, 0, 90}, 1); },
       [](Transform* t) { return t->localRotation() * kProbe; }, Euler(0, 0, 45) * kProbe, Euler(0, 0, 90) * kProbe},
      {"Rotate shortest way", [](Transform* t) { return Tween::Rotate(t, {0, 300, 0}, 1); },
       [](Transform* t) { return t->rotation() * kProbe; }, Euler(0, -30, 0) * kProbe, Euler(0, 300, 0) * kProbe},
      {"Rotate beyond 360",
       [](Transform* t) { return Tween::Rotate(t, {0, 0, 7140}, 1, RotateMode::FastBeyond360); },
       [](Transform* t) { return t->rotation() * kProbe; }, Euler(0, 0, 3570) * kProbe, Euler(0, 0, 300) * kProbe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case keeps the objects and tweens of one case out of the next.
    World w;
    Transform* parent = CreateGameObject("parent")->transform();
    // The parent's offset makes local y (2) differ from world y (12), so a tween reading or
    // writing in the wrong space gives a wrong number.
    parent->SetPosition({0, 10, 0});
    Transform* t = CreateGameObject("x")->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition({0, 2, 0});  // world (0, 12, 0)
    c.make(t).Ease(Ease::Linear);
    w.StepSeconds(0.5f);
    ExpectNear(c.read(t), c.half, 1e-3f);
    w.StepSeconds(0.5f);
    ExpectNear(c.read(t), c.end, 1e-3f);
  }
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOthers) {
  World w;
  Transform* t = CreateGameObject("x")->transform();
  Tween::MoveY(t, 10, 1).Ease(Ease::Linear);
  Tween::MoveZ(t, 20, 1).Ease(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    // x is changed before each step, so a MoveY or MoveZ that wrote back the x it had at its start
    // would undo the push. After 60 frames x has gained 60, while y and z have used up their 1 s.
    t->SetPosition(t->position() + Vector3(1, 0, 0));  // someone else drives x
    w.Step();
  }
  ExpectNear(t->position(), {60, 10, 20});
}

// The tween waits until 0.5 s and then runs until 1.5 s. At 1.0 s it is half way from 6 to 10,
// which is 8; had the start been read at creation, it would be half way from 0, at 5.
TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadAfterIt) {
  World w;
  Transform* t = CreateGameObject("x")->transform();
  int started = 0;
  Tween::LocalMoveX(t, 10, 1).Ease(Ease::Linear).Delay(0.5f).OnStart([&] { ++started; });
  w.StepSeconds(0.25f);
  t->SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  w.StepSeconds(0.2f);
  // Only 0.45 s have passed, so the delay still holds: OnStart marks the end of the delay, not the
  // creation of the tween.
  EXPECT_EQ(started, 0);
  EXPECT_EQ(t->localPosition().x, 6);
  w.StepSeconds(0.55f);
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(t->localPosition().x, 8, kTol);
  w.StepSeconds(0.5f);
  EXPECT_EQ(t->localPosition().x, 10);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, ZeroDurationSetsTheValueInTheSameFrame) {
  World w;
  Transform* t = CreateGameObject("x")->transform();
  int completed = 0;
  // With a duration of 0 there is no elapsed fraction to work out, yet the first step must still
  // write the exact target and complete once.
  Tween::Move(t, {0, 21.2f, -25.5f}, 0).OnComplete([&] { ++completed; });
  w.Step();
  EXPECT_EQ(t->position(), Vector3(0, 21.2f, -25.5f));
  EXPECT_EQ(completed, 1);
}

struct LoopCase {
  LoopType type;
  // Total number of runs, not extra repeats: 2 loops of 0.5 s end at 1.0 s. -1 runs without end.
  int loops;
  float at;        // seconds
  float expected;  // value of a linear 0 -> 10 tween of 0.5 s
  bool active;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  // Incremental at 1.25 s has two full loops (20) plus half of the third (5), so 25. Endless Yoyo
  // at 10.25 s has done 20 loops, an even number, so it is going forward again and reads 5. On a
  // loop boundary, endless Restart already shows the next loop's start (0 at 100 s), while a
  // finished Restart stays at its end (10 at 1.0 s).
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 0.25f, 5, true},      {LoopType::Restart, 2, 0.75f, 5, true},
      {LoopType::Restart, 2, 1.0f, 10, false},     {LoopType::Yoyo, 2, 0.5f, 10, true},
      {LoopType::Yoyo, 2, 0.75f, 5, true},         {LoopType::Yoyo, 2, 1.0f, 0, false},
      {LoopType::Yoyo, 3, 1.5f, 10, false},        {LoopType::Incremental, 3, 1.25f, 25, true},
      {LoopType::Incremental, 3, 1.5f, 30, false}, {LoopType::Yoyo, -1, 10.25f, 5, true},
      {LoopType::Restart, -1, 100.0f, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at);
    World w;
    // Outside the tween's range, so a setter that is not called cannot pass for an expected 0.
    float v = -1;
    int completed = 0;
    TweenHandle h = Tween::Value(0, 10, 0.5f, [&](float x) { v = x; })
                        .Ease(Ease::Linear)
                        .Loops(c.loops, c.type)
                        .OnComplete([&] { ++completed; });
    w.StepSeconds(c.at);
    EXPECT_NEAR(v, c.expected, 1e-3f);
    EXPECT_EQ(h.IsActive(), c.active);
    // OnComplete belongs to the whole tween, not to a loop: it fires once after the last one, and
    // not at all while the tween is still running.
    EXPECT_EQ(completed, c.active ? 0 : 1);
  }
}

TEST_F(TweenTest, ValueTweensOfEveryKind) {
  World w;
  float f = 2;
  int size = 40;
  Vector3 v(0);
  Color col = Color::white();
  std::vector<int> sizes;
  // To, ToVector and ToColor get their start from the getter, whereas ValueInt is given both ends.
  // At 0.3 s, f has gone from 2 to 1.4, and the 0.6 s integer tween is half way from 40 to 120, at
  // 80.
  Tween::To([&] { return f; }, [&](float x) { f = x; }, 0, 1).Ease(Ease::Linear);
  Tween::ValueInt(40, 120, 0.6f, [&](int x) { size = x; sizes.push_back(x); }).Ease(Ease::Linear);
  Tween::ToVector([&] { return v; }, [&](const Vector3& x) { v = x; }, {2, 4, 6}, 1).Ease(Ease::Linear);
  Tween::ToColor([&] { return col; }, [&](const Color& c) { col = c; }, Color(1, 0, 0, 0), 1).Ease(Ease::Linear);
  w.StepSeconds(0.3f);
  EXPECT_NEAR(f, 1.4f, 1e-3f);
  EXPECT_EQ(size, 80);
  ExpectNear(v, {0.6f, 1.2f, 1.8f}, 1e-3f);
  EXPECT_NEAR(col.g, 0.7f, 1e-3f);
  EXPECT_NEAR(col.a, 0.7f, 1e-3f);
  // Red is 1 at both ends, so it must hold still while the other channels fade.
  EXPECT_NEAR(col.r, 1.0f, 1e-6f);
  // Brings the total to 1 s. The integer tween ended at 0.6 s, so its 120 must survive the frames
  // after that.
  w.StepSeconds(0.7f);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(size, 120);
  EXPECT_EQ(v, Vector3(2, 4, 6));
  EXPECT_EQ(col, Color(1, 0, 0, 0));
  for (size_t i = 1; i < sizes.size(); ++i) EXPECT_GE(sizes[i], sizes[i - 1]);  // whole steps, never back
}

TEST_F(TweenTest, PathRunsThroughItsPointsAtAnEvenSpeed) {
  World w;
  Transform* t = CreateGameObject("dropper")->transform();
  int started = 0;
  // Straight lines of 10 and 30: a quarter of the time reaches the corner.
  Tween::Path(t, {{10, 0, 0}, {10, 0, 30}}, 1, PathType::Linear).Ease(Ease::Linear).OnStart([&] { ++started; });
  // One frame on its own shows that OnStart fires on the first step; the next call takes that
  // frame off again so that the total is 0.25 s.
  w.Step();
  EXPECT_EQ(started, 1);
  w.StepSeconds(0.25f - 1.0f / 60);
  // The path starts at the object's own position, the origin, which is not in the list. A quarter
  // of the total length of 40 is 10, exactly the corner.
  ExpectNear(t->position(), {10, 0, 0}, 1e-3f);
  w.StepSeconds(0.75f);
  EXPECT_EQ(t->position(), Vector3(10, 0, 30));

  // A curve through the points ends on the last one and passes near the middle one.
  World w2;
  // Created while w2 is the current world, so it is w2.Step that moves it, not w.
  Transform* d = CreateGameObject("dropper")->transform();
  d->SetPosition({0, 5, 0});
  // The first point equals the start position, so there is a stretch of no length to cope with
  // before the curve sets off.
  Tween::Path(d, {{0, 5, 0}, {4, 5, 20}, {-4, 5, 40}, {0, 5, 60}}, 2).Ease(Ease::Linear);
  float closest = 1e9f;
  for (int i = 0; i < 120; ++i) {
    w2.Step();
    closest = std::min(closest, Distance(d->position(), {4, 5, 20}));
    // All the points share y = 5, so the curve through them must not bulge out of that plane.
    EXPECT_NEAR(d->position().y, 5, 1e-4f);
  }
  // Straight lines between the points add up to about 62, or 0.52 a frame over 120 frames. The
  // nearest sample to a point on the curve is then about 0.26 away at worst, which leaves some
  // room under 0.5.
  EXPECT_LT(closest, 0.5f);  // sampled once a frame, at about 0.5 a frame
  EXPECT_EQ(d->position(), Vector3(0, 5, 60));
}

// ---- sequences ----

TEST_F(TweenTest, SequencePlaysItsPartsInOrderWithTheirTiming) {
  World w;
  Transform* t = CreateGameObject("x")->transform();
  std::vector<std::string> events;
  float inserted = 0;
  // Timeline: first move 0 to 0.5 s, second move and joined scale 0.5 to 1.0, interval up to 1.25,
  // callback at 1.25. The inserted value runs from 0.25 to 0.75 beside them without lengthening
  // the whole.
  TweenHandle s = Tween::Sequence()
                      .Append(Tween::Move(t, {10, 0, 0}, 0.5f).Ease(Ease::Linear)
                                  .OnStart([&] { events.push_back("first start"); })
                                  .OnComplete([&] { events.push_back("first done"); }))
                      .Append(Tween::Move(t, {10, 10, 0}, 0.5f).Ease(Ease::Linear))
                      .Join(Tween::Scale(t, 2, 0.5f).Ease(Ease::Linear))
                      .AppendInterval(0.25f)
                      .AppendCallback([&] { events.push_back("callback"); })
                      .Insert(0.25f, Tween::Value(0, 1, 0.5f, [&](float v) { inserted = v; }).Ease(Ease::Linear))
                      .OnStart([&] { events.push_back("start"); })
                      .OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // Parts stop counting as tweens of their own once added, so only the sequence is counted.
  EXPECT_EQ(Tween::ActiveCount(), 1);
  w.StepSeconds(0.25f);
  ExpectNear(t->position(), {5, 0, 0});
  EXPECT_EQ(t->localScale(), Vector3(1));  // joined to the second move: not started yet
  EXPECT_NEAR(inserted, 0, 1e-4f);
  w.StepSeconds(0.5f);
  // At 0.75 s the second move is half done. Its x is 10 because it sets off from where the first
  // one ended, not from where the object was when the sequence was built.
  ExpectNear(t->position(), {10, 5, 0});
  ExpectNear(t->localScale(), Vector3(1.5f));
  EXPECT_NEAR(inserted, 1, 1e-4f);
  w.StepSeconds(0.25f);
  EXPECT_EQ(t->position(), Vector3(10, 10, 0));
  EXPECT_EQ(t->localScale(), Vector3(2));
  // Stops one frame short of 1.25 s, so that the following single step shows the callback and the
  // completion arriving in the same frame, in that order.
  w.StepSeconds(0.25f - 1.0f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "first start", "first done"}));
  w.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "first start", "first done", "callback", "complete"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ASequencePassedInOneStepStillEndsEveryPart) {
  World w;
  Transform* t = CreateGameObject("x")->transform();
  int callbacks = 0, completes = 0;
  Tween::Sequence()
      .Append(Tween::LocalMove(t, {1, 0, 0}, 0.2f))
      .Append(Tween::LocalMove(t, {1, 2, 0}, 0.2f))
      .AppendCallback([&] { ++callbacks; })
      .Append(Tween::Scale(t, 0.5f, 0.1f))
      .OnComplete([&] { ++completes; })
      .SetRealtime();  // a long frame's game time is capped; real time is not
  // One frame of 5 s jumps over the whole 0.5 s sequence. Each part must still be brought to its
  // end, and the callback in the middle must run once rather than be skipped.
  w.Step(5.0f);
  EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(t->localScale(), Vector3(0.5f));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
  // The idle hint: to slot j in 1 s and back to slot i in 0.1 s, repeated.
  World w;
  Transform* hand = CreateGameObject("hand")->transform();
  TweenHandle hint = Tween::Sequence()
                         .Append(Tween::LocalMove(hand, {100, 0, 0}, 1).Ease(Ease::Linear))
                         .Append(Tween::LocalMove(hand, {0, 0, 0}, 0.1f).Ease(Ease::Linear))
                         .Loops(100);
  // 3.8 s is three loops of 1.1 s plus half of the 1 s move, so x is 50. The hand covers about
  // 1.67 a frame, so losing even one frame at a loop boundary would exceed the tolerance.
  w.StepSeconds(1.1f * 3 + 0.5f);
  EXPECT_NEAR(hand->localPosition().x, 50, 1e-2f);
  EXPECT_TRUE(hint.IsPlaying());

  // Yoyo: forward, then the same way back, callbacks each way.
  World w2;
  Transform* t = CreateGameObject("x")->transform();
  int calls = 0;
  TweenHandle s = Tween::Sequence()
                      .Append(Tween::LocalMoveX(t, 4, 0.5f).Ease(Ease::Linear))
                      .AppendCallback([&] { ++calls; })
                      .Append(Tween::LocalMoveY(t, 2, 0.5f).Ease(Ease::Linear))
                      .Loops(2, LoopType::Yoyo);
  w2.StepSeconds(1.0f);
  ExpectNear(t->localPosition(), {4, 2, 0});
  EXPECT_EQ(calls, 1);
  // At 1.25 s the sequence is playing backwards, last part first: y returns from 2 to 1 while x
  // stays at 4.
  w2.StepSeconds(0.25f);
  ExpectNear(t->localPosition(), {4, 1, 0});
  // At 1.75 s, y has been back at 0 since 1.5 s, the callback was passed a second time there, and
  // x is half way home at 2.
  w2.StepSeconds(0.5f);
  ExpectNear(t->localPosition(), {2, 0, 0});
  EXPECT_EQ(calls, 2);
  w2.StepSeconds(0.25f);
  EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, PrependIntervalAndNestedSequences) {
  World w;
  float a = 0, b = 0;
  TweenHandle inner = Tween::Sequence()
                          .Append(Tween::Value(0, 1, 0.5f, [&](float v) { b = v; }).Ease(Ease::Linear))
                          .PrependInterval(0.25f);
  TweenHandle outer = Tween::Sequence()
                          .Append(Tween::Value(0, 1, 0.5f, [&](float v) { a = v; }).Ease(Ease::Linear))
                          .Append(inner)
                          .PrependInterval(0.5f);
  // The inner sequence is 0.25 + 0.5 = 0.75 s and the outer 0.5 + 0.5 + 0.75 = 1.75 s.
  // PrependInterval shifts the parts already added, so a runs from 0.5 to 1.0 s and b from 1.25 to
  // 1.75 s.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
  EXPECT_EQ(Tween::ActiveCount(), 1);
  EXPECT_TRUE(inner.IsActive());
  inner.Kill();  // a part of a sequence is played by it alone
  EXPECT_TRUE(inner.IsActive());
  w.StepSeconds(0.75f);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  w.StepSeconds(0.75f);
  EXPECT_EQ(a, 1);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  w.StepSeconds(0.25f);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, ABuiltSequenceRefusesChanges) {
  World w;
  float v = 0;
  TweenHandle s = Tween::Sequence().Append(Tween::Value(0, 1, 1, [&](float x) { v = x; }));
  // This step is what closes the sequence to changes; until it has started, parts can still be
  // added.
  w.Step();
  TweenHandle late = Tween::Value(0, 1, 1, [](float) {});
  s.Append(late);  // refused: the sequence has started
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  // The refused tween is not swallowed: it stays a free tween beside the sequence.
  EXPECT_EQ(Tween::ActiveCount(), 2);
  TweenHandle plain = Tween::Value(0, 1, 1, [](float) {});
  plain.Append(Tween::Value(0, 1, 1, [](float) {}));  // not a sequence: refused, the tween stays free
  // The sequence, late, plain and the tween that plain refused: four free tweens.
  EXPECT_EQ(Tween::ActiveCount(), 4);
}

// ---- control ----

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  World w;
  Transform* a = CreateGameObject("a")->transform();
  Transform* b = CreateGameObject("b")->transform();
  int completeA = 0, killA = 0, completeB = 0, killB = 0;
  TweenHandle ha = Tween::LocalMoveX(a, 10, 1).Ease(Ease::Linear)
                       .OnComplete([&] { ++completeA; }).OnKill([&] { ++killA; });
  TweenHandle hb = Tween::LocalMoveX(b, 10, 1).Ease(Ease::Linear)
                       .OnComplete([&] { ++completeB; }).OnKill([&] { ++killB; });
  w.StepSeconds(0.5f);
  // A plain Kill leaves the value where it is and fires only OnKill. Kill(true) on the next line
  // first jumps to the end value, so it fires OnComplete as well as OnKill.
  ha.Kill();
  hb.Kill(true);
  EXPECT_NEAR(a->localPosition().x, 5, kTol);
  EXPECT_EQ(b->localPosition().x, 10);
  EXPECT_EQ(completeA, 0);
  EXPECT_EQ(completeB, 1);
  EXPECT_EQ(killA, 1);
  EXPECT_EQ(killB, 1);
  w.StepSeconds(1);
  EXPECT_NEAR(a->localPosition().x, 5, kTol);
  EXPECT_FALSE(ha.IsActive());
  ha.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(completeA, 0);
  EXPECT_EQ(killA, 1);
}

TEST_F(TweenTest, HandlesNeverReachAReusedRecord) {
  World w;
  float v1 = 0, v2 = 0;
  TweenHandle first = Tween::Value(0, 1, 0.1f, [&](float x) { v1 = x; });
  // Runs past the 0.1 s tween's end, so that its record is free to be taken by the second tween.
  w.StepSeconds(0.2f);
  EXPECT_FALSE(first.IsActive());
  TweenHandle second = Tween::Value(0, 1, 1, [&](float x) { v2 = x; });
  first.Kill();
  first.Pause();
  w.Step();
  EXPECT_TRUE(second.IsPlaying());
  // Progress here shows that neither Kill nor Pause on the old handle touched the newer tween.
  EXPECT_GT(v2, 0);
  EXPECT_FALSE(first == second);
  TweenHandle empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();
  // Setters on an empty handle do nothing and hand back an empty handle, so a chain of calls needs
  // no check in between.
  EXPECT_FALSE(empty.Ease(Ease::Linear).IsActive());
}

TEST_F(TweenTest, KillByTargetPauseAndCompleteForever) {
  World w;
  GameObject* go = CreateGameObject("label");
  GameObject* other = CreateGameObject("other");
  Transform* t = go->transform();
  float fade = 1;
  Tween::Scale(t, 1.3f, 1);
  // A value tween knows only its setter; SetTarget is what lets Kill and IsTweening find it
  // through t.
  Tween::Value(1, 0, 1, [&](float x) { fade = x; }).SetTarget(t);
  Tween::Sequence().Append(Tween::LocalMoveY(t, 5, 1));
  TweenHandle ofOther = Tween::Move(other->transform(), {1, 1, 1}, 1);
  EXPECT_TRUE(Tween::IsTweening(t));
  EXPECT_TRUE(Tween::IsTweening(go));
  EXPECT_EQ(Tween::Kill(go), 3);  // the object: its transform's tweens and the sequence holding one
  EXPECT_FALSE(Tween::IsTweening(go));
  EXPECT_TRUE(ofOther.IsActive());

  // Kill(transform) finds the transform's tweens, not other components' of the object.
  Tween::Scale(t, 2, 1);
  EXPECT_EQ(Tween::Kill(t, /*complete=*/true), 1);
  EXPECT_EQ(t->localScale(), Vector3(2));

  // Paused tweens hold; Play resumes them.
  float v = 0;
  TweenHandle h = Tween::Value(0, 1, 1, [&](float x) { v = x; }).Ease(Ease::Linear);
  w.StepSeconds(0.25f);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  // Time spent paused does not count: 0.25 s before and 0.25 s after the pause give 0.5, whatever
  // passed between.
  w.StepSeconds(1);
  EXPECT_NEAR(v, 0.25f, 1e-3f);
  h.Play();
  w.StepSeconds(0.25f);
  EXPECT_NEAR(v, 0.5f, 1e-3f);

  // Completing an endless yoyo goes to the end of the loop it is in.
  float y = 0;
  int done = 0;
  TweenHandle forever = Tween::Value(0, 1, 1, [&](float x) { y = x; }).Loops(-1, LoopType::Yoyo)
                            .OnComplete([&] { ++done; });
  w.StepSeconds(1.5f);
  // At 1.5 s the tween is in its second loop, which runs from 1 back to 0, so completing it lands
  // on 0 rather than 1.
  forever.Complete();
  EXPECT_EQ(y, 0);
  EXPECT_EQ(done, 1);

  Tween::Value(0, 1, 1, [](float) {});
  Tween::Sequence().AppendInterval(1);
  // Only the two tweens just made are left: h and ofOther reached their ends during the steps
  // above.
  EXPECT_EQ(Tween::KillAll(), 2);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ChainsStartedFromCompletionRunOnAndOn) {
  // Two halves starting each other when they complete (the pulse of a hint text).
  World w;
  float alpha = 1;
  int halves = 0;
  // A std::function, because the lambda has to call itself by name. The inner callback copies to,
  // since it runs long after the call that held that parameter has returned; alpha, halves and
  // half are captured by reference and must outlive the tweens.
  std::function<void(float)> half = [&](float to) {
    Tween::Value(alpha, to, 1, [&](float a) { alpha = a; }).Ease(Ease::InOutQuad).OnComplete([&, to] {
      ++halves;
      half(1 - to);
    });
  };
  half(0);
  w.StepSeconds(1);
  EXPECT_EQ(halves, 1);
  EXPECT_EQ(alpha, 0);  // the second half has not moved in the frame that made it
  w.Step();
  // The second half goes from 0 to 1, so alpha equals the eased progress after one frame, about
  // 0.00056.
  EXPECT_NEAR(alpha, Evaluate(Ease::InOutQuad, 1.0f / 60), 1e-6f);
  // Brings the total to 10.5 s: ten halves are done and the eleventh is half way, which is the one
  // active tween counted below.
  w.StepSeconds(9.5f - 1.0f / 60);
  EXPECT_EQ(halves, 10);  // a tween made by a callback starts at the next pass, so each half takes 60 frames
  EXPECT_EQ(Tween::ActiveCount(), 1);
}

// ---- targets ----

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensWithoutAnyCallback) {
  World w;
  GameObject* go = CreateGameObject("boss");
  GameObject* keeper = CreateGameObject("keeper");
  int calls = 0;
  std::string seen;
  auto touch = [&, go] { ++calls; seen = go->name; };  // would read a dead object
  TweenHandle move = Tween::Move(go->transform(), {0, 50, 0}, 10).OnUpdate(touch).OnComplete(touch).OnKill(touch);
  // The setter reads go, but a value tween cannot know that; Link ties its life to the object.
  TweenHandle linked = Tween::Value(0, 1, 10, [&, go](float) { seen = go->name; }).Link(go).OnKill(touch);
  // The part on go would start only at 1 s, after go is gone. Losing the target of a part still
  // waiting ends the whole sequence, even though keeper is alive.
  TweenHandle seq = Tween::Sequence()
                        .Append(Tween::Move(keeper->transform(), {1, 0, 0}, 1))
                        .Append(Tween::Scale(go->transform(), 2, 10))
                        .OnKill(touch);
  w.StepSeconds(0.5f);
  Destroy(go);
  w.Step();  // destroyed at the end of this frame
  // Counted only after the frame that destroys go, because the callbacks may still run while it
  // exists.
  const int callsBefore = calls;
  w.Step();
  EXPECT_EQ(calls, callsBefore);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(seq.IsActive());
  w.StepSeconds(1);
  EXPECT_EQ(calls, callsBefore);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingATweenWhoseTargetJustDiedTouchesNothing) {
  World w;
  GameObject* go = CreateGameObject("label");
  int calls = 0;
  TweenHandle h = Tween::Value(0, 1, 1, [&, go](float) { ++calls; (void)go->name; })
                      .SetTarget(go)
                      .OnComplete([&] { ++calls; });
  DestroyImmediate(go);
  // No step has run since the object died, so no pass has had a chance to drop the tween; Complete
  // has to check the target itself before calling the setter or OnComplete.
  h.Complete();
  w.Step();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, AnInactiveTargetKeepsTweening) {
  World w;
  GameObject* go = CreateGameObject("x");
  // Being inactive is not being destroyed: the tween runs on and completes as usual.
  go->SetActive(false);
  int completed = 0;
  Tween::LocalMove(go->transform(), {3, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
  w.StepSeconds(0.5f);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(completed, 1);
}

// ---- time and passes ----

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealtimeOnes) {
  World w;
  float scaled = 0, real = 0;
  Tween::Value(0, 1, 1, [&](float v) { scaled = v; }).Ease(Ease::Linear);
  Tween::Value(0, 1, 1, [&](float v) { real = v; }).Ease(Ease::Linear).SetRealtime();
  w.StepSeconds(0.25f);
  Time::SetTimeScale(0);
  w.StepSeconds(0.5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-3f);
  EXPECT_NEAR(real, 0.75f, 1e-3f);
  scaled = -1;  // a frozen tween leaves its value to whoever else sets it
  w.Step();
  EXPECT_EQ(scaled, -1);
  Time::SetTimeScale(0.5f);
  // StepSeconds counts unscaled time: 0.5 s at half speed is 0.25 s of game time, taking the
  // scaled tween from 0.25 to 0.5 while the real one runs out at 1.
  w.StepSeconds(0.5f);
  EXPECT_NEAR(scaled, 0.5f, 1e-3f);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1);
}

// Reads both values in LateUpdate, which falls between the two tween passes: the normal pass has
// already written by then, the late one has not.
class TweenPassProbe : public Behaviour {
 public:
  float* normal = nullptr;
  float* late = nullptr;
  float normalSeen = -1, lateSeen = -1;
  TweenHandle made;
  bool makeInUpdate = false;
  void Update() override {
    // The test on made keeps later frames from starting another tween on top of this one. The
    // setter writes through the probe, so the probe and the float it points to must outlive the
    // tween.
    if (makeInUpdate && !made) made = Tween::Value(0, 1, 1, [this](float v) { *normal = v; }).Ease(Ease::Linear);
  }
  void LateUpdate() override {
    if (normal) normalSeen = *normal;
    if (late) lateSeen = *late;
  }
};

TEST_F(TweenTest, TweensRunAfterUpdateOrAfterLateUpdate) {
  World w;
  float normal = 0, late = 0;
  auto* probe = CreateGameObject("probe")->AddComponent<TweenPassProbe>();
  probe->normal = &normal;
  probe->late = &late;
  probe->makeInUpdate = true;  // made in Update: advanced in the same frame
  Tween::Value(0, 1, 1, [&](float v) { late = v; }).Ease(Ease::Linear).SetUpdate(TweenUpdate::Late);
  w.Step();
  EXPECT_NEAR(probe->normalSeen, 1.0f / 60, 1e-5f);  // before LateUpdate
  EXPECT_EQ(probe->lateSeen, 0);                     // not yet
  EXPECT_NEAR(late, 1.0f / 60, 1e-5f);               // after it
}

TEST_F(TweenTest, EveryWorldHasItsOwnTweens) {
  World a;
  float va = 0;
  TweenHandle ha = Tween::Value(0, 1, 1, [&](float v) { va = v; });
  {
    // While b exists it is the current world, so the static Tween calls and even the older handle
    // are answered by b. When the scope ends, a is current again.
    World b;
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_FALSE(ha.IsActive());  // not a tween of this world
    Tween::Value(0, 1, 1, [](float) {});
    b.StepSeconds(1);
  }
  EXPECT_EQ(Tween::ActiveCount(), 1);
  EXPECT_TRUE(ha.IsActive());
  // Stepping b for a second gave a's tween no time at all.
  EXPECT_EQ(va, 0);
}

TEST_F(TweenTest, NullTransformGivesAnEmptyHandle) {
  World w;
  // Capture has to start before the call that logs, and the check has to come before it stops.
  log::StartCapture();
  // The refused Move returns an empty handle, and OnComplete can still be chained onto it.
  TweenHandle h = Tween::Move(nullptr, {1, 1, 1}, 1).OnComplete([] {});
  EXPECT_TRUE(log::CapturedContains("tween: a transform tween needs a transform"));
  log::StopCapture();
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// A transform tween writes through its target, so naming another object as
// its target is refused (Link is the way to tie it to a component); the tween
// keeps moving its transform and nothing else is written.
TEST_F(TweenTest, ATransformTweenKeepsItsTransformAsItsTarget) {
  World w;
  GameObject* go = CreateGameObject("x");
  log::StartCapture();
  TweenHandle h = Tween::Scale(go->transform(), Vector3(1, 1, 0), 0.5f).SetTarget(go);
  EXPECT_TRUE(log::CapturedContains("tween: SetTarget on a transform tween names no transform"));
  log::StopCapture();
  // Runs past the 0.5 s duration, so the refused SetTarget is shown to have left the tween able to
  // finish on its own transform.
  w.StepSeconds(0.6f);
  EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 0));
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
