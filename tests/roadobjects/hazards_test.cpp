// The moving hazards of the real segments, with a scripted player: the
// hammer swings, reverses at its stops (each head its own arm), knocks
// blocks and stops projectiles; sliding barriers start near the player and
// reverse at their bounds with their companion; falling blocks warn, drop and
// are held again; missiles fly at the player while in range; a spinning bar
// spins; a plane comes down and flies back low.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/transform.h"
#include "game/run/BarrierMove.h"
#include "game/run/BarrierRotate.h"
#include "game/run/Hammer.h"
#include "game/run/HammerRound.h"
#include "game/run/MissileRotate.h"
#include "game/run/PropObj.h"
#include "tests/roadobjects/objects_fixture.h"

namespace {

using objects_test::Objects;

// These are ids of road segments, each chosen for the hazard that its tests look up in it by child
// path.
constexpr int kHammerLib = 5, kGearLib = 47, kBroadLib = 138, kFallingLib = 19, kMissileLib = 54, kSpinLib = 40;
constexpr float kZ = 100;

// The path is resolved below the segment's root, one name for each level, and a path that does not
// exist gives null.
engine::GameObject* Child(engine::GameObject* lib, const std::string& path) {
  engine::Transform* t = lib->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// A segment on a road piece, the player far behind it.
engine::GameObject* Segment(Objects& o, int id, float z = kZ) {
  engine::GameObject* lib = o.Place(id, z);
  o.RoadUnder(z - 20, z + 60);
  // At 500 units the player is outside the ranges that start the barriers, blocks and missiles, so
  // these hazards rest until a test moves the player closer.
  o.Player(z - 500);
  return lib;
}

TEST(Hammers, AHammerSwingsReversesAtItsStopsAndKnocksABlockAway) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = Segment(o, kHammerLib);
  engine::GameObject* arm = Child(lib, "Hammer0/Arm");
  ASSERT_NE(arm, nullptr);
  auto* round = arm->GetComponent<game::HammerRound>();
  engine::Transform* head = Child(lib, "Hammer0/Arm/Head")->transform();
  const float hammerZ = arm->transform()->position().z;
  // The block stands at the hammer's own z and to the left, in the way of the first swing.
  engine::GameObject* block = o.Piece("Enemy", {-2, 0.75f, hammerZ});
  o.Frames(1);
  std::vector<float> flips;  // the head's x at each reversal
  float last = round->num, lowest = 0, highest = 0;
  // Ten seconds of frames leave room for at least three reversals. A reversal is seen as a change
  // of num from one frame to the next, and the head's x in that frame is kept as the place of the
  // stop.
  for (int f = 0; f < 10 * 60; ++f) {
    o.Frames(1);
    const float x = head->position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    if (round->num != last) flips.push_back(x);
    last = round->num;
  }
  // This has to be an ASSERT, because the lines below index the first three entries.
  ASSERT_GE(flips.size(), 3u);
  EXPECT_LT(flips[0], -3);  // the left stop first (num -1 turns the head left), it sets num 1
  EXPECT_GT(flips[1], 3);   // then the right stop, num -1 again
  EXPECT_LT(flips[2], -3);
  EXPECT_GT(lowest, -6.5f);  // never beyond the stops
  EXPECT_LT(highest, 6.5f);
  EXPECT_GT(engine::Distance(block->transform()->position(), {-2, 0.75f, hammerZ}), 2.0f);  // knocked away
}

TEST(Hammers, EachHeadSteersItsOwnArm) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* first = Segment(o, kHammerLib, kZ);
  engine::GameObject* second = Segment(o, 103, kZ + 100);  // the last hammer made: its arm is the one registered
  auto* moving = Child(first, "Hammer0/Arm")->GetComponent<game::HammerRound>();
  auto* still = Child(second, "Hammer0/Arm")->GetComponent<game::HammerRound>();
  // The arm made last is the one in the shared _instance, which is what makes this arrangement
  // telling: a head that steered through _instance would turn the second arm's num and never
  // reverse the first.
  ASSERT_EQ(game::HammerRound::_instance.get(), still);
  // With no speed the second arm stays away from its stops, so nothing of its own can change its
  // num from -1.
  still->RoundSpeed = 0;
  int flips = 0;
  float last = moving->num;
  for (int f = 0; f < 8 * 60; ++f) {
    o.Frames(1);
    flips += moving->num != last;
    last = moving->num;
    ASSERT_EQ(still->num, -1) << "frame " << f;
  }
  EXPECT_GE(flips, 2);
  EXPECT_LT(std::fabs(Child(first, "Hammer0/Arm/Head")->transform()->position().x), 6.5f);
}

TEST(Hammers, AProjectileFlyingIntoTheHeadIsStoppedAndFreeInItsPoolAgain) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = Segment(o, kHammerLib);
  // A hanging hammer gives the ball a fixed target, so the shot does not depend on the moment of
  // the swing.
  Child(lib, "Hammer0/Arm")->GetComponent<game::HammerRound>()->RoundSpeed = 0;  // hanging down
  o.Frames(2);
  const engine::Vector3 head = Child(lib, "Hammer0/Arm/Head")->transform()->position();
  engine::GameObject* shot = o.Ball(head - engine::Vector3(0, 0, 6), {0, 0, 40});
  ASSERT_TRUE(o.Until([&] { return !shot->activeSelf(); }, 1));
  // Inactive but not marked for destruction means that the projectile can be used again from its
  // pool.
  EXPECT_FALSE(shot->isPendingDestroy());
}

TEST(SlidingBarriers, ABarrierStartsOnlyNearThePlayerAndReversesAtItsBoundsWithItsCompanion) {
  for (int id : {kBroadLib, kGearLib}) {
    SCOPED_TRACE(id);
    Objects o;
    ASSERT_TRUE(o.ready);
    engine::GameObject* lib = Segment(o, id);
    engine::GameObject* barrier = Child(lib, "Barrier0");
    auto* move = barrier->GetComponent<game::BarrierMove>();
    engine::Transform* spinner = Child(lib, "Barrier0/Spinner")->transform();
    // Bounds of 2 units to either side give known reversal points and make at least two reversals
    // fit into the six seconds below.
    move->LeftDic = 2;
    move->RightDic = 2;
    o.Seconds(1);
    EXPECT_FALSE(move->IsMove);
    const engine::Vector3 start = barrier->transform()->position();
    const engine::Quaternion still = spinner->rotation();
    EXPECT_EQ(barrier->transform()->position(), start);
    EXPECT_EQ(spinner->rotation(), still);

    // This puts the player StartGearDic - 5 units from the barrier, five units inside the distance
    // at which it starts.
    o.Player(start.z - move->StartGearDic + 5);
    std::vector<float> flips;
    int last = move->Num, spinAgreed = 0, spinFrames = 0;
    engine::Quaternion before = spinner->rotation();
    for (int f = 0; f < 6 * 60; ++f) {
      o.Frames(1);
      // The bounds are measured in the segment's frame, so the local x is compared with them and
      // not the world x.
      const float x = barrier->transform()->localPosition().x;
      if (move->Num != last) flips.push_back(x);
      // The companion turns about the road axis by -Num x speed.
      const engine::Quaternion turn = spinner->rotation() * glm::inverse(before);
      // A quaternion and its negative are the same rotation, so z alone does not give the
      // direction. Flipping it when w is negative picks the short way round, after which the sign
      // of z is the sense of the turn about the road axis.
      const float about = turn.z * (turn.w < 0 ? -1.0f : 1.0f);
      // A frame with hardly any turn has no usable sign and is left out of both counts.
      if (std::fabs(about) > 1e-4f) {
        ++spinFrames;
        // With Num at 1 the turn has to be negative: both comparisons are then true and the frame
        // counts as agreed. With Num at -1 both are false, which agrees as well.
        spinAgreed += (about < 0) == (move->Num > 0);
      }
      before = spinner->rotation();
      last = move->Num;
    }
    EXPECT_TRUE(move->IsMove);
    ASSERT_GE(flips.size(), 2u);
    // A bound is noticed only once the barrier has reached or passed it, so the recorded x may lie
    // a little beyond 2; the tolerance allows for that step.
    for (size_t k = 0; k < flips.size(); ++k) EXPECT_NEAR(std::fabs(flips[k]), 2, 0.15f) << k;
    // This keeps the next check from passing on a handful of frames, or on none if the companion
    // never turned.
    EXPECT_GT(spinFrames, 100);
    EXPECT_GE(spinAgreed, spinFrames - 1);  // the frame of a reversal may go either way
    o.Player(start.z - 500);  // the player gone far again: it never stops
    const engine::Vector3 now = barrier->transform()->position();
    o.Frames(30);
    EXPECT_NE(barrier->transform()->position(), now);
    EXPECT_TRUE(move->IsMove);
  }
}

TEST(SlidingBarriers, ASlidingBarrierPushesABlockInItsWay) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = Segment(o, kBroadLib);
  engine::GameObject* barrier = Child(lib, "Barrier0");
  auto* move = barrier->GetComponent<game::BarrierMove>();
  const engine::Vector3 at = barrier->transform()->position();
  // The block shares the barrier's z and stands 3.75 units to its right. Only the size of its
  // shift along x is checked, not the direction.
  engine::GameObject* block = o.Piece("Enemy", {at.x + 3.75f, 0.75f, at.z});
  o.Player(at.z - 10);
  o.Seconds(1.5f);
  ASSERT_TRUE(move->IsMove);
  EXPECT_GT(std::fabs(block->transform()->position().x - (at.x + 3.75f)), 0.5f);
}

TEST(FallingBlocks, AFallingBlockWarnsOnceDropsInRangeAndIsHeldAgainLow) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = Segment(o, kFallingLib);
  engine::GameObject* block = Child(lib, "DropObj0/Block");
  engine::GameObject* marker = Child(lib, "DropObj0/Warning");
  auto* prop = block->GetComponent<game::PropObj>();
  auto* body = block->GetComponent<engine::Rigidbody>();
  auto* alert = block->GetComponent<engine::AudioSource>();
  o.Frames(2);
  const float z = block->transform()->position().z;
  EXPECT_FALSE(marker->activeSelf());

  o.Player(z - prop->DropObjDic + 5);  // warned, not yet dropped
  o.Frames(2);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_TRUE(prop->isPlayerAlert);
  EXPECT_TRUE(alert->isPlaying());
  EXPECT_TRUE(body->isKinematic());
  // The sound is stopped by hand so that a second start would show: if the warning were repeated
  // while the player stays in range, the source would be playing again within the next ten frames.
  alert->Stop();
  o.Frames(10);
  EXPECT_FALSE(alert->isPlaying());  // once per approach

  prop->isBreakDrop = true;  // held by telekinesis: it does not fall
  // The player is now five units inside the drop distance as well, so isBreakDrop alone keeps the
  // block up.
  o.Player(z - prop->DropDownDic + 5);
  o.Frames(10);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_GT(block->transform()->localPosition().y, 11);

  prop->isBreakDrop = false;
  // The alert effect is started here on purpose, so that its silence after the fall shows that it
  // was stopped and not that it had never played.
  game::AudioCtrl::Instance->PlaySfx(game::AudioSFXType::ALERT);
  o.Frames(1);
  // Releasing the block means taking its body out of the kinematic state; from then on physics
  // makes it fall.
  EXPECT_FALSE(body->isKinematic());
  ASSERT_TRUE(o.Until([&] { return block->transform()->localPosition().y <= 3.5f; }, 2));
  // One more frame gives the block's script a turn with the low height before its marker and the
  // sound are checked.
  o.Frames(1);
  EXPECT_LE(block->transform()->localPosition().y, 3.5f);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(o.Playing(game::AudioSFXType::ALERT));

  // Out of range again, the next approach warns again.
  o.Player(z - 500);
  o.Frames(2);
  // The cleared flag is what allows another warning, and the kinematic body shows that the block
  // is held again after its fall.
  EXPECT_FALSE(prop->isPlayerAlert);
  EXPECT_TRUE(body->isKinematic());
}

TEST(Missiles, AMissileFliesAtThePlayerWhileInRangeAndStopsOnceThePlayerHasPassed) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* lib = Segment(o, kMissileLib);
  engine::GameObject* missile = Child(lib, "Missile0");
  auto* prop = missile->GetComponent<game::PropObj>();
  // The missile's children are used by position: the first is the spinning body, and the next two
  // are shown only during the flight.
  auto* spin = missile->transform()->GetChild(0)->gameObject()->GetComponent<game::MissileRotate>();
  o.Frames(2);
  const float z0 = missile->transform()->position().z;
  o.Seconds(0.5f);
  EXPECT_EQ(missile->transform()->position().z, z0);  // out of range

  // The player is now MissileBarrierDic - 10 units in front of the missile, inside its range.
  o.Player(z0 - prop->MissileBarrierDic + 10);
  o.Seconds(0.5f);
  EXPECT_TRUE(prop->MissileIsRun);
  // The missile flies towards lower z, where the player is. Half a second covers half its speed in
  // units, and the tolerance is a tenth of that way, which allows for a few frames of delay at the
  // start.
  EXPECT_NEAR(missile->transform()->position().z, z0 - prop->MissileBarrierSpeed * 0.5f, prop->MissileBarrierSpeed * 0.05f);
  EXPECT_TRUE(missile->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(missile->transform()->GetChild(2)->gameObject()->activeSelf());
  EXPECT_TRUE(spin->isRotate);

  o.Player(missile->transform()->position().z + 1);  // passed
  // The missile needs a frame to notice that the player has passed, so its resting place is read
  // only after two; from then on z must not change at all.
  o.Frames(2);
  const float stopped = missile->transform()->position().z;
  const engine::Quaternion turning = missile->transform()->GetChild(0)->rotation();
  o.Seconds(0.5f);
  EXPECT_FALSE(prop->MissileIsRun);
  EXPECT_EQ(missile->transform()->position().z, stopped);
  EXPECT_FALSE(missile->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_NE(missile->transform()->GetChild(0)->rotation(), turning);  // its body keeps spinning
}

TEST(SpinningBars, ABarSpinsAboutItsUpAxisAlways) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* bar = Child(Segment(o, kSpinLib), "SideBob0");
  auto* prop = bar->GetComponent<game::PropObj>();
  o.Frames(2);
  const engine::Quaternion start = bar->transform()->rotation();
  o.Seconds(1);
  // Multiplying by the inverse of the first rotation leaves only the turn made during this second.
  const engine::Quaternion turn = bar->transform()->rotation() * glm::inverse(start);
  // The angle is twice the arc cosine of w: a w of 0.707 gives 45 degrees, doubled to 90. The
  // absolute value takes the short way round, so the reading holds up to 180 degrees, and the min
  // keeps rounding above 1 from making acos return NaN.
  EXPECT_NEAR(glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(turn.w)))), prop->SideBobRotateSpeed, 3);
}

TEST(Planes, APlaneComesDownFliesBackLowAndIsHeldAtHalfAUnit) {
  Objects o;
  ASSERT_TRUE(o.ready);
  engine::GameObject* plane = engine::CreateGameObject("Plane");
  plane->transform()->SetPosition({0, 12, kZ});
  auto* box = plane->AddComponent<engine::BoxCollider>();
  // As a trigger the box stops nothing, so the plane's descent is not ended by a collision.
  box->SetIsTrigger(true);
  plane->AddComponent<engine::Rigidbody>();
  // The order of the parts matters, because they are reached by index: the body comes first, then
  // the flame and the trail, which start hidden. The flame, child 1, is expected to be on once the
  // plane flies.
  for (const char* part : {"Body", "Flame", "Trail"}) {
    engine::GameObject* child = engine::CreateGameObject(part);
    child->transform()->SetParent(plane->transform(), false);
    if (std::string(part) == "Body") child->AddComponent<game::MissileRotate>()->RotateSpeed = 360;
    else child->SetActive(false);
  }
  // PropObj is added last, when the collider, the body and the three children are already there
  // for it to find.
  plane->AddComponent<game::PropObj>()->Type = game::Barrier::PLaneDrop;
  o.Frames(5);
  EXPECT_EQ(plane->transform()->position().z, kZ);  // falling, still above 5
  // Movement along z marks the change from falling to flying, and the height is read right after
  // it to show that this happened below 5.
  ASSERT_TRUE(o.Until([&] { return plane->transform()->position().z < kZ - 1; }, 2));
  EXPECT_LT(plane->transform()->position().y, 5);
  EXPECT_TRUE(plane->transform()->GetChild(1)->gameObject()->activeSelf());
  // The body turning kinematic marks the end of the descent, so the distance flown is measured
  // only from here: 20 a second for half a second gives 10 units.
  ASSERT_TRUE(o.Until([&] { return plane->GetComponent<engine::Rigidbody>()->isKinematic(); }, 2));
  const float z = plane->transform()->position().z;
  o.Seconds(0.5f);
  EXPECT_NEAR(plane->transform()->position().z, z - 10, 0.5f);  // 20 a second along its back axis
  EXPECT_GT(plane->transform()->position().y, -0.5f);            // held near the road
}

}  // namespace
