/*
 * Plans a zig-zag flight, fills a pool with blocks and releases them one by one along the way.
 * Init, run by Start and again by Fly before each later flight, sets the path, the number of drops
 * and their interval. Tweens move a separate guide object and FixedUpdate takes the dropper's body
 * to it, while Create and CreateNext call each other to time the drops. Landed hides the dropper
 * and clears the flags for another flight.
 */
#include "game/run/FallObsController.h"

#include <cmath>
#include <string>

#include "engine/ease.h"
#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/tween.h"
#include "game/core/services/UIRewads.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(FallObsController)

namespace ro = roadobjects;

namespace {

// The block material number of the current scene look. So far every look
// uses set 1; the scene looks complete it.
int CubeMatID() { return 1; }

}  // namespace

std::vector<engine::Vector3> FallObsController::PathPoints(FlyPath path, const engine::Vector3& from, int distance,
                                                            float half) {
  const float x0 = from.x, y = from.y, z = from.z, h = half, d = static_cast<float>(distance);
  if (path == FlyPath::PathOne) {
    // Whole-number division: a distance of 103 gives turns at z + 20, 40, 60 and 80, and the last
    // leg takes up the remainder to z + 103.
    const float a = static_cast<float>(distance / 5);
    return {{x0, y, z}, {h, y, z + a}, {-h, y, z + 2 * a}, {h, y, z + 3 * a}, {-h, y, z + 4 * a}, {0, y, z + d}};
  }
  // Here 103 gives steps of 25, with legs across and along the road in turn; the last one runs
  // from z + 75 to z + 103.
  const float b = static_cast<float>(distance / 4);
  return {{x0, y, z},         {h, y, z},          {h, y, z + b},     {-h, y, z + b}, {-h, y, z + 2 * b},
          {0, y, z + 2 * b}, {0, y, z + 3 * b}, {h, y, z + 3 * b}, {h, y, z + d}};
}

void FallObsController::Start() { Init(); }

void FallObsController::Init() {
  Path = engine::Random::Range(0, 2) == 0 ? FlyPath::PathOne : FlyPath::PathTwo;
  PathPos = PathPoints(Path, transform()->position(), FlyDistance, boardHalfWidth);
  PathLength = 0;
  // Sums the straight legs, although the flight follows a curve through the same points.
  for (size_t k = 1; k < PathPos.size(); ++k) PathLength += engine::Distance(PathPos[k - 1], PathPos[k]);
  engine::log::Debug("FallObsController: path length " + ro::ShortNumber(PathLength));

  Pool.clear();
  createObsCount = 0;
  createIntervalTime = 0;
  const UIRewads* registry = UIRewads::Instance;
  const std::vector<std::string>* blocks = registry ? &registry->SmallPlanLibs.LowPrefabs : nullptr;
  engine::GameObject* tpl = nullptr;
  if (blocks && !blocks->empty())
    tpl = engine::Resources::Load((*blocks)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(blocks->size())))]);
  if (!tpl) engine::log::Warn("FallObsController: no small block template (SmallPlanLibs); the flight drops nothing");
  const auto* mesh = tpl ? tpl->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
  fallModeSize = mesh ? mesh->bounds().size() : engine::Vector3(0, 0, 0);
  if (mesh) {
    // Each block takes its own length plus a gap of 0.1: a path of 211 with blocks 1.9 long gives
    // 105 drops, and a FlyTime of 10.5 s then gives one every 0.1 s.
    createObsCount = static_cast<int>(PathLength / (fallModeSize.z + 0.1f));
    // A path too short for one block: no drops, and no interval to divide by zero.
    if (createObsCount > 0) createIntervalTime = FlyTime / static_cast<float>(createObsCount);
  }

  // The blocks hang under an object of their own, so they neither move with the dropper nor vanish
  // when it is hidden.
  engine::GameObject* node = engine::CreateGameObject("PoolNode");
  PoolNode = node;
  const std::string matPath = "Materials/Lv" + std::to_string(CubeMatID()) + "/1";
  engine::MaterialPtr material = engine::Material::Exists(matPath) ? engine::Material::Load(matPath) : nullptr;
  // A count above 0 needs a mesh, so tpl is not null inside this loop.
  for (int k = 0; k < createObsCount; ++k) {
    engine::GameObject* block = engine::Instantiate(tpl, node->transform());
    block->SetActive(false);
    if (material)
      if (auto* r = block->GetComponentInChildren<engine::MeshRenderer>(true)) r->SetSharedMaterial(material);
    Pool.emplace_back(block);
  }

  engine::Transform* t = transform();
  // This adds to the present position; Landed's return to the resting place keeps the raise from
  // growing with each flight.
  t->SetLocalPosition(t->localPosition() + engine::Vector3(0, fallModeSize.y, 0));
  createdCount = 0;
  if (engine::GameObject* rig = ro::PlayerRig()) player = rig->transform();
}

void FallObsController::Update() {
  if (isShow) return;
  if (!player)
    if (engine::GameObject* rig = ro::PlayerRig()) player = rig->transform();
  if (player && engine::Distance(player->position(), transform()->position()) < static_cast<float>(showDistance)) Fly();
}

void FallObsController::Fly() {
  if (!isFirstShow) {
    // Init makes a new PoolNode, so the old one goes first, with the blocks of the last flight.
    if (PoolNode) engine::Destroy(PoolNode.get());
    Init();
  }
  isShow = true;
  engine::Transform* t = transform();
  if (!guide_) {
    engine::GameObject* g = engine::CreateGameObject(gameObject()->name + " path");
    // The guide shares the dropper's parent, so the local position copied below means the same
    // place for both. Later flights use it again.
    g->transform()->SetParent(t->parent(), /*worldPositionStays=*/false);
    guide_ = g->transform();
  }
  engine::Transform* guide = guide_.get();
  guide->SetLocalPosition(t->localPosition());
  following_ = true;
  engine::Ref<FallObsController> self(this);
  engine::Tween::Path(guide, PathPos, FlyTime, engine::PathType::CatmullRom, 10)
      .Ease(engine::Ease::Linear)
      .Link(this)
      .OnStart([self] {
        if (self) self->Create();
      })
      .OnComplete([self, guide] {
        if (!self) return;
        // A full count makes a Create still waiting in CreateNext return at once, so nothing drops
        // while the dropper leaves.
        self->createdCount = self->createObsCount;
        const engine::Vector3 local = guide->localPosition();
        engine::Tween::LocalMove(guide, {local.x + kLeaveAside, kLeaveHeight, 0}, kLeaveSeconds)
            .Link(self.get())
            .OnComplete([self] {
              if (self) self->Landed();
            });
      });
}

void FallObsController::Landed() {
  // Must be off before the move below, or FixedUpdate could draw the dropper back to the guide.
  following_ = false;
  gameObject()->SetActive(false);
  transform()->SetLocalPosition(kRestingPlace);
  isShow = false;
  isFirstShow = false;
}

void FallObsController::FixedUpdate() {
  if (following_ && guide_) ro::MoveBody(transform(), GetComponent<engine::Rigidbody>(), guide_->position());
}

void FallObsController::Create() {
  if (createdCount >= createObsCount) return;
  // The last block also schedules a call, which ends at the test above: with 3 blocks, the fourth
  // call does nothing.
  StartRoutine("Create", CreateNext());
  engine::GameObject* block = Pool[static_cast<size_t>(createdCount)].get();
  if (block && fallPoint) {
    block->transform()->SetPosition(fallPoint->position() - engine::Vector3(0, fallModeSize.y / 2, 0));
    block->SetActive(true);
  }
  ++createdCount;
}

engine::Routine FallObsController::CreateNext() {
  co_await engine::WaitSeconds(createIntervalTime);
  Create();
}

void FallObsController::OnDestroy() {
  // PoolNode is not a child of the dropper, so it has to be destroyed separately.
  if (PoolNode) engine::Destroy(PoolNode.get());
}

}  // namespace game
