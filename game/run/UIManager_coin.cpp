// Coin levels: the road built in one go from a level-editor grid (rows of
// small blocks across the road, or whole segments), the board ring under it,
// and the lengths the other builders take for arenas.
//
// A coin level whose grid is missing, empty or places nothing is generated
// instead, with a log line, so that its run has a goal.
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/services/UIRewads.h"
#include "game/core/store/DataCtrl.h"
#include "game/run/CubeBarrier.h"
#include "game/run/GameDefaultDataManager.h"
#include "game/run/GoldBox.h"
#include "game/run/InitData.h"
#include "game/run/LevelConfigType.h"
#include "game/run/LevelEditorConfig.h"
#include "game/run/LibContorl.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr int kCoinLevelBase = 20000;  // level_id 20001 plays grid 1
// The pitch of the grid in cell widths, both along and across the road.
constexpr float kRowSpacing = 1.2f;
// Clear road before the first row; it is added to the z of each block and segment.
constexpr float kStartOffset = 85;
constexpr float kImmovableMass = 99999;
constexpr float kGoalAhead = 70;
constexpr float kLeftBandStart = 7;
constexpr int kMiddleColumn = 5;
constexpr int kArenaParts[] = {12, 13, 53};  // the segments an arena's length is summed from
const char* const kPlainMaterial = "Materials/NewUseMaterial/Nomalcube";
const char* const kHpCanMoveMaterial = "Materials/NewUseMaterial/HaveHpCanMove";
const char* const kHpNoMoveMaterial = "Materials/NewUseMaterial/HaveHpNoMove";

// Null in gives null out, here and in ChildOf, so the two can be nested without checks between
// them.
engine::MeshRenderer* OwnMesh(engine::GameObject* go) { return go ? go->GetComponent<engine::MeshRenderer>() : nullptr; }

engine::GameObject* ChildOf(engine::GameObject* go, int i) {
  return go && go->transform()->childCount() > i ? go->transform()->GetChild(i)->gameObject() : nullptr;
}

void Immovable(engine::Rigidbody* body) {
  if (!body) return;
  body->SetMass(kImmovableMass);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

// Takes a 0-based index, so callers subtract 1 from the 1-based ids. Null means there is no path
// or no template.
engine::GameObject* Registered(const std::vector<std::string>& list, int index, const char* name) {
  const std::string* path = UIRewads::At(list, index, name);
  return path ? engine::Resources::Load(*path) : nullptr;
}

// The hit-point effect under `at`, at its position with unit scale.
void AttachEffect(const std::string& path, engine::GameObject* at) {
  engine::GameObject* tpl = path.empty() ? nullptr : engine::Resources::Load(path);
  if (!at || !tpl) return;
  engine::GameObject* eff = engine::Instantiate(tpl, at->transform(), /*worldPositionStays=*/false);
  eff->transform()->SetPosition(at->transform()->position());
  eff->transform()->SetLocalScale({1, 1, 1});
}

// "grid n (its text resource)" for the log.
std::string GridName(const UIRewads* registry, int n) {
  std::string name = "level-editor grid " + std::to_string(n);
  // The range test is needed because the name is also built for numbers that have just failed the
  // lookup.
  if (registry && n >= 1 && n <= static_cast<int>(registry->levelEditorConfigs.size()))
    name += " (" + registry->levelEditorConfigs[static_cast<size_t>(n - 1)] + ")";
  return name;
}

}  // namespace

// Sums the measured lengths of segments 12, 13 and 53 straight from their templates, without
// placing them. A template that is not found adds nothing, and without a registry the sum is 0.
// LevelLibLength uses it for the arena segment.
float UIManager::ArenaAndPlane() {
  const UIRewads* registry = UIRewads::Instance;
  float sum = 0;
  if (!registry) return sum;
  for (int id : kArenaParts)
    if (engine::GameObject* tpl = Registered(registry->Libs, id - 1, "Libs")) sum += getLibLength(tpl);
  return sum;
}

// Turns each grid row into at most one entry of LibsMinList, in road order: a whole segment or a
// group of small blocks. The kind is set before any exit because dynamicCreateLib picks its
// streaming routine by it and InitLib lays the board ring only if it is still Coin.
void UIManager::CreateLibMin() {
  BuiltLevelKind = LevelKind::Coin;
  const StageModle* row = InitData::StageRow(LevelNum);
  const UIRewads* registry = UIRewads::Instance;
  if (!row || !registry) {
    GeneratedFallback("the coin level has no stage row or no asset registry");
    return;
  }
  easyModeLevelIndex = row->level_id - kCoinLevelBase;
  const auto& grids = DataCtrl::Instance().HandLevelDatas;
  // The number is 1-based: level_id 20003 gives 3 and reads grids[2], while 20000 gives 0 and is
  // turned away here.
  if (easyModeLevelIndex < 1 || easyModeLevelIndex > static_cast<int>(grids.size())) {
    GeneratedFallback("no " + GridName(registry, easyModeLevelIndex) + " for level id " + std::to_string(row->level_id));
    return;
  }
  const LevelEditorConfig::Grid& grid = grids[static_cast<size_t>(easyModeLevelIndex - 1)];
  if (grid.empty()) {
    GeneratedFallback("the " + GridName(registry, easyModeLevelIndex) + " has no rows");
    return;
  }
  // This is half the number of cells, whereas currentLibMinIndex counts whole groups; groups are
  // hidden only after that many are showing.
  LibMinStartShowNum = static_cast<int>(grid.size()) * LevelEditorConfig::kColumns / 2;
  const std::vector<std::string>& smalls = registry->LowPrefabLibs.LowPrefabs;
  const int small = static_cast<int>(smalls.size());
  // The width of one cell; row spacing, column spacing and block scale all derive from it.
  const float w = boardWidth / boardHObsNum;

  for (size_t r = 0; r < grid.size(); ++r) {
    const std::vector<LevelEditorConfig::Cell>& cells = grid[r];
    // The first cell decides what the row is. Ids above the number of small blocks continue into
    // the segment list: with 10 small blocks, id 12 is index 1 of Libs.
    const int id0 = static_cast<int>(cells[0][LevelConfigType::LibID]);
    if (id0 > small) {
      // A whole segment.
      engine::GameObject* tpl = Registered(registry->Libs, id0 - small - 1, "Libs");
      if (!tpl) continue;
      engine::GameObject* seg = engine::Instantiate(tpl);
      seg->tag = "BigLibs";
      const float length = getLibLength(seg);
      // The length is used as a half-length: the segment's centre lies one length beyond its near
      // edge, and twice the length is added to BigLibLength to push later rows back. With w 1, row
      // 4 and length 20 the centre is at 4.8 - 0.5 + 0 + 20 + 85 = 109.3, so the far edge is at
      // 129.3; row 5 then starts at 6 + 40 + 85 = 131.
      seg->transform()->SetPosition({0, 0, w * kRowSpacing * static_cast<float>(r) - w / 2 + BigLibLength + length + kStartOffset});
      BigLibLength += 2 * length;
      // Counts the groups left visible. As these come first in the list, a count begun at 0 ends
      // as the index of the first hidden group, which is where DynamicCreateLibMin goes on.
      if (currentLibMinIndex < LibMinStartShowNum) ++currentLibMinIndex;
      else seg->SetActive(false);
      if (!seg->GetComponent<LibContorl>()) seg->AddComponent<LibContorl>();
      LibsMinList.emplace_back(seg);
      continue;
    }
    // An id equal to the number of small blocks drops the row only when it stands in the first
    // column; in a later column it places the last small block.
    if (id0 != -1 && id0 == small) {
      engine::log::Warn("coin level: grid " + std::to_string(easyModeLevelIndex) + " row " + std::to_string(r) +
                        " starts with block " + std::to_string(id0) + ", which names neither blocks nor a segment;"
                        " the row is skipped");
      continue;
    }
    // A row of small blocks.
    engine::GameObject* group = engine::CreateGameObject("Lib" + std::to_string(r));
    int copies = 0;
    for (int c = 0; c < LevelEditorConfig::kColumns && c < static_cast<int>(cells.size()); ++c) {
      const LevelEditorConfig::Cell& cell = cells[static_cast<size_t>(c)];
      const int id = static_cast<int>(cell[LevelConfigType::LibID]);
      const int height = static_cast<int>(cell[LevelConfigType::LibHeight]);
      // An empty cell is passed over silently; an id that finds no template is logged below.
      if (id == -1 || height < 1) continue;
      engine::GameObject* tpl = id >= 1 && id <= small ? Registered(smalls, id - 1, "LowPrefabs") : nullptr;
      if (!tpl) {
        engine::log::Warn("coin level: grid " + std::to_string(easyModeLevelIndex) + " names block " +
                          std::to_string(id) + " at row " + std::to_string(r) + ", column " + std::to_string(c) +
                          "; the cell is skipped");
        continue;
      }
      for (int i = 0; i < height; ++i) {
        engine::GameObject* copy = engine::Instantiate(tpl);
        engine::Rigidbody* body = copy->GetComponent<engine::Rigidbody>();
        // A dynamic body is made kinematic while its copy is scaled, moved and parented, so that
        // physics does not act on it halfway. A body that is kinematic in its template stays so
        // and takes the other height rule below.
        const bool heldForPlacing = body && !body->isKinematic();
        if (heldForPlacing) body->SetIsKinematic(true);
        if (copy->CompareTag("Enemy")) {
          // Type -1 is a plain block, 0 a movable one with 2 hit points, 2 a fixed one with 3 hit
          // points, and 1 a fixed one without hit points. Any other type keeps the template's look
          // and body.
          const int type = static_cast<int>(cell[LevelConfigType::LibObsType]);
          engine::MeshRenderer* mesh = OwnMesh(copy);
          auto paint = [&](const engine::MaterialRef& m) {
            if (mesh) mesh->SetSharedMaterial(m.shared());
          };
          if (type == -1) {
            metialNormal = engine::MaterialRef(kPlainMaterial);
            paint(metialNormal);
          } else if (type == 0 || type == 2) {
            metialsSpecial = engine::MaterialRef(type == 0 ? kHpCanMoveMaterial : kHpNoMoveMaterial);
            paint(metialsSpecial);
            if (type == 2) Immovable(body);
            CubeBarrier* hp = copy->AddComponent<CubeBarrier>();
            hp->HP = type == 0 ? 2.0f : 3.0f;
            hp->HPBarrier_Color = metialsSpecial;
            copy->tag = "CubeBarrier";
          } else if (type == 1) {
            paint(RigibodyMaterial);
            Immovable(body);
          }
        }
        // Size: one mesh of the copy at unit scale gives the cell's width and the stacking step.
        copy->transform()->SetLocalScale({1, 1, 1});
        const bool special = (copy->CompareTag("Spcial") && OwnMesh(copy)) || copy->CompareTag("SpecialGlass");
        // These defaults stand when no mesh is found; the width w then makes the fitting factor 1.
        // Bounds include the object's scale, so the copy had to be at unit scale before measuring.
        float width = w, step = 1;
        if (special) {
          if (engine::MeshRenderer* m = OwnMesh(ChildOf(copy, 0))) {
            width = m->bounds().size().x;
            step = m->bounds().size().y;
          } else if (engine::MeshRenderer* m2 = OwnMesh(ChildOf(ChildOf(copy, 0), 0))) {
            width = m2->bounds().size().y;
            step = m2->bounds().size().y;
          }
        } else if (engine::MeshRenderer* m = OwnMesh(copy) ? OwnMesh(copy) : OwnMesh(ChildOf(copy, 0))) {
          width = m->bounds().size().x;
          step = m->bounds().size().y;
        }
        // A flat or empty mesh would otherwise cause a division by zero.
        if (width <= 0) width = w;
        const float scale = special ? std::fabs(cell[LevelConfigType::LibScale]) : cell[LevelConfigType::LibScale];
        // Fits the copy to the cell, then applies the cell's own scale: a mesh 2 wide in a cell of
        // width 1 with scale 1 is halved.
        copy->transform()->SetLocalScale(engine::Vector3(1, 1, 1) * (w / width) * scale);

        // Across the road by the row's band (with the default bands every row is in one).
        engine::Vector3 p{1, 1, 1};
        const int ri = static_cast<int>(r);
        const bool banded = ri <= leftCells || ri == middleCells || ri >= rightCells;
        if (banded) {
          float x = 0;
          // The left band counts from x -7 and the right band centres column 5 on x 0: with w 1,
          // column 5 lies at -1 in the left band and at 0 in the right. The middle row keeps x 0
          // for all its columns.
          if (ri <= leftCells) x = w * kRowSpacing * static_cast<float>(c) - kLeftBandStart;
          else if (ri >= rightCells) x = w * kRowSpacing * static_cast<float>(c - kMiddleColumn);
          p = {x, step * static_cast<float>(i), w * kRowSpacing * static_cast<float>(r)};
        }
        // Held blocks are raised by half a step, which suits a pivot at the block's centre: the
        // lowest is at step / 2, the next at 1.5 steps.
        if (heldForPlacing) {
          p.y += step / 2;
        } else if (copy->name.find("Cir") != std::string::npos) {
          // Copies with "Cir" in their name keep the x and y of their template and take only z
          // from the grid, with a random tilt about the z axis.
          const engine::Vector3 own = copy->transform()->position();
          p.x = own.x;
          p.y = own.y;
          copy->transform()->Rotate(engine::Vector3(0, 0, static_cast<float>(engine::Random::Range(-60, 60))));
        }
        p.z += BigLibLength + kStartOffset;
        copy->transform()->SetPosition(p);
        // All copies of a row share the same z, so setting the group again does not shift those
        // already in it. It is moved before the copy is parented, so the copy keeps its world
        // position.
        group->transform()->SetPosition({0, 0, p.z});
        copy->transform()->SetParent(group->transform(), /*worldPositionStays=*/true);
        // Physics takes over only now that the copy is in its final place.
        if (heldForPlacing) body->SetIsKinematic(false);
        ++copies;
      }
    }
    // An empty group is not listed, so it uses up no streaming step and cannot become the piece
    // the goal is measured from.
    if (copies == 0) {
      engine::Destroy(group);
      continue;
    }
    if (currentLibMinIndex >= LibMinStartShowNum) group->SetActive(false);
    else ++currentLibMinIndex;
    group->AddComponent<LibContorl>();
    group->tag = "SmallLibs";
    LibsMinList.emplace_back(group);
  }
  // The goal is measured from the last entry, so the list must not be empty beyond this point.
  if (LibsMinList.empty()) {
    GeneratedFallback("the " + GridName(registry, easyModeLevelIndex) + " places no block");
    return;
  }
  // Measured from the last entry's position: a group at z 205 puts the goal at 275. For a whole
  // segment that is its centre, not its far end.
  const float goalZ = LibsMinList.back()->transform()->position().z + kGoalAhead;
  if (engine::GameObject* tpl = EndOBJ.empty() ? nullptr : engine::Resources::Load(EndOBJ)) {
    engine::GameObject* goal = engine::Instantiate(tpl);
    goal->transform()->SetPosition({0, 0, goalZ});
  } else {
    engine::log::Warn("coin level: no goal template \"" + EndOBJ + "\"");
  }
  // The run length is the goal's z, counted from the origin, and is set even when no goal template
  // was found.
  distances = goalZ;
}

// Reveals one hidden group per call and does nothing once all are shown. The index advances even
// if the group no longer exists, so one lost group does not stop the rest.
void UIManager::DynamicCreateLibMin() {
  if (currentLibMinIndex < 0 || currentLibMinIndex >= static_cast<int>(LibsMinList.size())) return;
  if (engine::GameObject* group = LibsMinList[static_cast<size_t>(currentLibMinIndex)].get()) group->SetActive(true);
  ++currentLibMinIndex;
}

// Measures the board from its template's renderer before placing any. InitLib calls this after the
// level is built, and only for a coin level that was really built from its grid.
void UIManager::InitBoard() {
  engine::GameObject* tpl = OldBumo_road.empty() ? nullptr : engine::Resources::Load(OldBumo_road);
  const engine::Renderer* shape = tpl ? tpl->GetComponentInChildren<engine::Renderer>(true) : nullptr;
  if (!shape) {
    engine::log::Warn("coin level: no board template \"" + OldBumo_road + "\" with a renderer; no board ring");
    return;
  }
  const float length = shape->bounds().size().z;
  boardLength = length;
  boardHalfLength = length * 0.5f;
  // Holds one and a half board lengths.
  boardLengthOneDotTwo = length * 1.5f;
  const StageModle* row = InitData::StageRow(LevelNum);
  // The same look as InitNewBoard picks, so the ring matches the first road surface; without a
  // stage row, look 1 is used.
  const int look = GameDefaultDataManager::PresetIndex(row ? row->combination_id : 1);
  const std::string b = std::to_string(GameDefaultDataManager::Instance().SceneEnvData[static_cast<size_t>(look)].BoardMatID_One);
  const std::vector<engine::MaterialPtr> materials = {engine::Material::Load("RoadMaterials/Scenario_" + b + "_road_1"),
                                                      engine::Material::Load("RoadMaterials/Scenario_" + b + "_road_2")};
  auto lay = [&](float z) {
    engine::GameObject* board = engine::Instantiate(tpl);
    if (AllRoad) board->transform()->SetParent(AllRoad->transform(), /*worldPositionStays=*/false);
    board->transform()->SetPosition({0, 0, z});
    if (auto* r = board->GetComponentInChildren<engine::Renderer>(true)) r->SetSharedMaterials(materials);
    return board;
  };
  lay(0);  // under the start, outside the ring
  boards.clear();
  // Board i lies i + 1 lengths ahead: with length 30 they are at 30, 60, 90 and so on. boards
  // holds just the ring, while RoadList also keeps the surfaces added earlier.
  for (int i = 0; i < StartInitBoardNums; ++i) {
    engine::GameObject* board = lay(length * static_cast<float>(i + 1));
    boards.emplace_back(board);
    RoadList.emplace_back(board);
  }
  // Index 0 is the board nearest the start and the last index the farthest.
  firstBoardIndex = 0;
  lastBoardIndex = StartInitBoardNums - 1;
}

// Uses child d of the segment itself; the _2 variant goes one level deeper, to that child's first
// child. A missing child or an empty path places nothing.
void UIManager::AddHaveHpEnemyEff(engine::GameObject* lib, int d) { AttachEffect(HaveHpEnemyEff, ChildOf(lib, d)); }

void UIManager::AddHaveHpEnemyEff_2(engine::GameObject* lib, int d) {
  AttachEffect(HaveHpEnemyEff, ChildOf(ChildOf(lib, d), 0));
}

// Places one gold box per run, beyond the segment whose index is half the row count, or a fifth of
// it on a boss level, rounded down: with 24 rows that is index 12, or 4 for a boss. Without level
// data the count is 0 and only index 0 matches.
void UIManager::ManualCreatGoldBox(engine::GameObject* lib, int startNum) {
  if (isInstanceBox) return;
  const LevelData* data = InitData::levelData.get();
  const float count = data ? static_cast<float>(data->bumpgostagelist.size()) : 0.0f;
  const StageModle* row = InitData::StageRow(LevelNum);
  const bool boss = row && row->type == 4;
  if (startNum != static_cast<int>((boss ? 0.2f : 0.5f) * count)) return;
  engine::GameObject* tpl = RoadSurface.empty() ? nullptr : engine::Resources::Load(RoadSurface);
  // Leaves isInstanceBox false, as nothing was placed.
  if (!tpl) return;
  engine::GameObject* box = engine::Instantiate(tpl);
  if (boss)
    if (auto* gold = box->GetComponent<GoldBox>()) gold->Num = 1;
  // Past the segment's far end by 15, with getLibLength again serving as a half-length.
  box->transform()->SetPosition({0, 1, lib->transform()->position().z + getLibLength(lib) + 15});
  box->transform()->SetEulerAngles({0, 180, 0});
  isInstanceBox = true;
}

}  // namespace game
