#pragma once
// The flying dropper on the first child of segment 181. When the player
// comes within showDistance it flies a random zig-zag path FlyDistance
// ahead over the road in FlyTime seconds, dropping small blocks from its
// fall point at even intervals, then leaves upwards and is hidden back at
// its resting place. It flies as a kinematic body, so what it meets is
// pushed. A path too short for one block drops nothing.
#include <vector>

#include "engine/behaviour.h"
#include "engine/gameobject.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/transform.h"

namespace game {

enum class FlyPath : int { PathOne = 0, PathTwo = 1 };

class FallObsController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Pool;  // the blocks of this flight
  engine::Ref<engine::GameObject> PoolNode;           // a root object holding them
  float FlyTime = 0;         // seconds of one flight
  int FlyDistance = 0;       // how far it flies along z; the segment's length for the builders
  int showDistance = 150;    // the player distance that starts the flight
  FlyPath Path = FlyPath::PathOne;
  std::vector<engine::Vector3> PathPos;  // the path's points
  float PathLength = 0;
  engine::Ref<engine::Transform> fallPoint;  // where blocks are released
  float createIntervalTime = 0;  // seconds between drops
  int createObsCount = 0;        // blocks of one flight
  engine::Vector3 fallModeSize{0, 0, 0};  // the chosen block's size
  float boardHalfWidth = 6;      // half the road's width
  int createdCount = 0;          // blocks dropped so far
  engine::Ref<engine::Transform> player;
  bool isShow = false;       // the flight has started
  bool isFirstShow = true;   // no flight has ended yet

  template <class V> void Fields(V& v) {
    v("FlyTime", FlyTime);
    v("FlyDistance", FlyDistance);
    v("showDistance", showDistance);
    v("fallPoint", fallPoint);
    v("boardHalfWidth", boardHalfWidth);
  }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Chooses the path, makes the blocks and raises the dropper by a block's height.
  void Init();
  // Starts the flight.
  void Fly();
  // Drops the next block and schedules the one after it.
  void Create();

  // The points of a path from `from` (PathOne: five legs across the road;
  // PathTwo: eight), over `distance` along z with half width `half`.
  static std::vector<engine::Vector3> PathPoints(FlyPath path, const engine::Vector3& from, int distance, float half);

  static constexpr float kLeaveSeconds = 1;
  static constexpr float kLeaveAside = 45;
  static constexpr float kLeaveHeight = 100;
  static inline const engine::Vector3 kRestingPlace{0, 5, 0};

 private:
  engine::Routine CreateNext();
  void Landed();
  engine::Ref<engine::Transform> guide_;  // what the flight's tweens move; the dropper's body follows it
  bool following_ = false;
};

}  // namespace game
