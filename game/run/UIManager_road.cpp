// The run blackboard's segment measures and the decorations the level
// builders put on each placed segment: the money pile in front of it, and on
// generated levels the boss-enchantment object, the gold box and the road
// piece under the gap and the segment.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/services/UIRewads.h"
#include "game/run/FallObsController.h"
#include "game/run/GameManager.h"
#include "game/run/GoldBox.h"
#include "game/run/InitData.h"
#include "game/run/LibContorl.h"
#include "game/run/PrefabLib.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr float kMoneyAhead = 15;     // a money pile lies this far in front of its segment
constexpr float kOpeningGap = 110;    // a generated level's road starts this far before its first segment
constexpr float kMoveRoadOverlap = 3;  // a moving road's piece reaches back under its neighbour's end

// The current stage row's `type` (0 without a stage list).
int CurrentStageType(int levelNum) {
  const StageModle* row = InitData::StageRow(levelNum);
  return row ? row->type : 0;
}

// `length` of the generated-level table's first row; false without one.
bool FirstRandomLength(float& out) {
  const RandomLevelData* table = InitData::RandomLevelData.get();
  if (!table || table->RandomLevelList.empty()) return false;
  out = static_cast<float>(table->RandomLevelList.front().length);
  return true;
}

// Returns null, after a warning, when the path is empty or its template does not load, so callers
// must check the result. `field` serves only to name the missing template in the log.
engine::GameObject* Spawn(const std::string& path, const char* field) {
  engine::GameObject* tpl = path.empty() ? nullptr : engine::Resources::Load(path);
  if (!tpl) {
    engine::log::Warn(std::string("UIManager: no ") + field + " template \"" + path + "\"; nothing placed");
    return nullptr;
  }
  return engine::Instantiate(tpl);
}

}  // namespace

// Null and a segment without a PrefabLib both count as Normal, so RoadRandomjoint can ask about
// LastEnemy before a first segment is joined.
PrefabLibType UIManager::KindOf(const engine::GameObject* lib) {
  const PrefabLib* desc = lib ? lib->GetComponent<PrefabLib>() : nullptr;
  return desc ? desc->prefabLibType : PrefabLibType::Normal;
}

// Reads the distance from the first child of the loaded template, not from a placed segment. On
// false `out` is left untouched.
bool UIManager::DropperFlyDistance(float& out) const {
  const UIRewads* registry = UIRewads::Instance;
  const std::string* path = registry ? UIRewads::At(registry->Libs, kDropperLib - 1, "Libs") : nullptr;
  engine::GameObject* tpl = path ? engine::Resources::Load(*path) : nullptr;
  if (tpl && tpl->transform()->childCount() > 0)
    if (auto* dropper = tpl->transform()->GetChild(0)->gameObject()->GetComponent<FallObsController>()) {
      out = static_cast<float>(dropper->FlyDistance);
      return true;
    }
  return false;
}

// Measures the world z span between the outermost direct children's positions, plus 3; their own
// sizes and deeper children do not count. Children at z 10, 25 and 40 give 33, and a single child
// gives 3. `lib` must not be null.
float UIManager::getLibLength(const engine::GameObject* lib) {
  engine::Transform* t = lib->transform();
  const int count = t->childCount();
  if (count == 0) {
    engine::log::Warn("UIManager: segment " + lib->name + " has no children; it measures " +
                      std::to_string(static_cast<int>(kEmptyLibLength)));
    return kEmptyLibLength;
  }
  float lowest = std::numeric_limits<float>::infinity();
  float highest = -std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    const float z = t->GetChild(i)->position().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  return highest - lowest + 3;
}

// Arenas take the depth of their floor's bounds and flying segments the dropper's distance. When
// either is missing, the break leads to the same children's measure that the other kinds use.
float UIManager::CarriedLength(engine::GameObject* lib) const {
  switch (KindOf(lib)) {
    case PrefabLibType::ArenaForm: {
      engine::Transform* t = lib->transform();
      if (t->childCount() > 0)
        if (auto* floor = t->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()) return floor->bounds().size().z;
      engine::log::Warn("UIManager: arena " + lib->name + " has no floor renderer on its first child; measured by its children");
      break;
    }
    case PrefabLibType::FlyPLane: {
      float fly = 0;
      if (DropperFlyDistance(fly)) return fly;
      engine::log::Warn("UIManager: no flying dropper on the first child of segment 181's template; " + lib->name +
                        " is measured by its children");
      break;
    }
    default:
      break;
  }
  return getLibLength(lib);
}

void UIManager::CreateMoney(engine::GameObject* lib) {
  if (CurrentStageType(LevelNum) == 2) return;  // a coin level has no piles
  const int k = engine::Random::Range(0, 3);
  const std::string* path = UIRewads::At(MoneyLV, k, "MoneyLV");
  if (!path) return;
  // The same k picks the template and the pool, so a reused copy comes from the pool of the kind
  // just drawn. Only a newly made pile is added to it.
  PooledCopies& piles = moneyPiles_[k];
  engine::GameObject* pile = TakeFreeCopy(piles);
  if (!pile) {
    pile = Spawn(*path, "money pile");
    if (!pile) return;
    piles.emplace_back(pile);
  }
  // A reused pile may carry the component already; the test keeps it from getting a second one.
  if (!pile->GetComponent<LibContorl>()) pile->AddComponent<LibContorl>();
  const float z = lib->transform()->position().z;
  // A segment at z 200 gets its pile at z 185. The place is set in world space first, and the
  // parenting below keeps it.
  pile->transform()->SetPosition({static_cast<float>(engine::Random::Range(-4, 4)), 2, z - kMoneyAhead});
  if (GameManager* gm = GameManager::_instance)
    if (gm->PigParent) pile->transform()->SetParent(gm->PigParent->transform(), /*worldPositionStays=*/true);
}

void UIManager::CreatInstanceRandomBossObj(engine::GameObject* lib, int StartNum) {
  if (IsInstanceBoss) return;
  float l0 = 0;
  if (!FirstRandomLength(l0)) return;
  PlaceBossEnchantment(lib, StartNum, l0);
}

// Passes the money distance as `ahead`, so the box stands 15 past the segment's measured end.
// Without a first table row there is no row count and nothing is placed.
void UIManager::CreatRandomGoldBox(engine::GameObject* lib, int StartNum) {
  if (isInstanceBox) return;
  float l0 = 0;
  if (!FirstRandomLength(l0)) return;
  PlaceGoldBox(lib, StartNum, l0, kMoneyAhead);
}

// Called per segment with its number `i`. The first call draws the target number into GoldNum,
// later calls only compare against it, and the box is placed when the two match.
void UIManager::PlaceGoldBox(engine::GameObject* lib, int i, float rowCount, float ahead) {
  if (isInstanceBox) return;
  const bool bossLevel = CurrentStageType(LevelNum) == 4;
  if (!isRandom) {
    if (bossLevel) {
      // The fraction is cut off: a rowCount of 23 gives 4.6, so segment 4.
      GoldNum = static_cast<int>(0.2f * rowCount);
    } else {
      const int r = engine::Random::Range(1, 8);
      // The draw picks tenths of the run: r = 3 with a rowCount of 25 gives 7.5, cut to segment 7.
      GoldNum = static_cast<int>(static_cast<float>(r) * 0.1f * rowCount);
    }
    isRandom = true;
  }
  if (i != GoldNum) return;
  engine::GameObject* box = Spawn(RoadSurface, "gold box");
  if (!box) return;
  if (auto* gold = box->GetComponent<GoldBox>()) gold->Num = 1;
  // A segment at z 100 measuring 33, with `ahead` 15, puts the box at z 148. This uses the
  // children's measure for arenas and flying segments too, not CarriedLength.
  const float z = lib->transform()->position().z + getLibLength(lib) + ahead;
  box->transform()->SetPosition({bossLevel ? 0.0f : 2.0f, 1, z});
  box->transform()->SetEulerAngles({0, 180, 0});
  // Set only once the box stands; after a failed spawn a later call with the same number may try
  // again.
  isInstanceBox = true;
}

// Files the length under the segment's kind, so each of the three fields keeps the size of the
// last joined segment of its own kind.
float UIManager::MeasureJoined(engine::GameObject* lib) {
  const float s = CarriedLength(lib);
  switch (KindOf(lib)) {
    case PrefabLibType::ArenaForm: ArenaSize = s; break;
    case PrefabLibType::FlyPLane: FlyPlaneSize = s; break;
    default: LengthSelf = s; break;
  }
  return s;
}

// Lays one piece at world z `start` and stretches it along z to span `covered`. A piece 10 long
// that must cover 150 gets a z scale of 15.
engine::GameObject* UIManager::LayRoadPiece(float start, float covered) {
  engine::GameObject* piece = Spawn(Bumo_road, "road piece");
  if (!piece) return nullptr;
  // Parenting comes before placing: without worldPositionStays the piece would shift with its
  // parent, and the world position set next settles it.
  if (AllRoad) piece->transform()->SetParent(AllRoad->transform(), /*worldPositionStays=*/false);
  piece->transform()->SetPosition({0, 0, start});
  float size = Bumo_roadSize;
  // A positive Bumo_roadSize wins; otherwise the piece is measured here, before the stretch below
  // changes its bounds.
  if (size <= 0)
    if (auto* r = piece->GetComponentInChildren<engine::Renderer>(true)) size = r->bounds().size().z;
  if (size <= 0) {
    engine::log::Warn("UIManager: the road piece " + Bumo_road + " has no length; it is not stretched");
    size = covered;
  }
  piece->transform()->SetLocalScale({1, 1, covered / size});
  return piece;
}

// Joins segment `nums` to the road with one piece under the gap before it and, except for a moving
// road, under the segment itself. Calls must follow the order of the segments, because LastEnemy
// and LastEnemySize carry the previous end from one call to the next.
void UIManager::RoadRandomjoint(engine::GameObject* lib, int nums) {
  const PrefabLibType kind = KindOf(lib);
  const float s = MeasureJoined(lib);

  float gap = 0;
  if (nums > 0) {
    if (nums < static_cast<int>(AllRandomLibPrefabsDistance.size()))
      gap = static_cast<float>(AllRandomLibPrefabsDistance[static_cast<size_t>(nums)]);
    else
      engine::log::Warn("UIManager: no gap " + std::to_string(nums) + " in AllRandomLibPrefabsDistance (" +
                        std::to_string(AllRandomLibPrefabsDistance.size()) + "); the road piece covers no gap");
  }
  // The previous segment's position counts as its near end: z 300 with size 40 ends at 340.
  const float prevEnd = LastEnemy ? LastEnemy->transform()->position().z + LastEnemySize : 0;
  const bool afterMoveRoad = KindOf(LastEnemy.get()) == PrefabLibType::MoveRoad;
  float start = 0, covered = 0;
  if (nums == 0) {
    // The opening piece starts at z 0. A segment 40 long gets 150 of road, a moving road only the
    // 110 before it.
    covered = kind == PrefabLibType::MoveRoad ? kOpeningGap : s + kOpeningGap;
  } else if (kind == PrefabLibType::MoveRoad) {
    // The moving road carries its own surface: the piece covers the gap only.
    start = prevEnd - kMoveRoadOverlap;
    // With a previous end of 340 and a gap of 20, the piece runs from 337 to 360, where the moving
    // road takes over.
    covered = gap + kMoveRoadOverlap;
  } else if (kind != PrefabLibType::ArenaForm && kind != PrefabLibType::FlyPLane && afterMoveRoad) {
    // The neighbour behind is a moving road, so this piece reaches back under it. With an end of
    // 340, a gap of 20 and a length of 40 it runs from 337 to 400.
    start = prevEnd - kMoveRoadOverlap;
    covered = s + gap + kMoveRoadOverlap;
  } else {
    // Arenas and flying segments start exactly at the previous end even after a moving road.
    start = prevEnd;
    covered = s + gap;
  }
  LayRoadPiece(start, covered);
  // Updated last, since prevEnd and afterMoveRoad above need the old values.
  LastEnemy = lib;
  LastEnemySize = s;
}

}  // namespace game
