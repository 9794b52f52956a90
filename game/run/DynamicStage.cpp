/*
 * Builds one or two random segments hidden on a platform, then raises the platform when the player
 * comes near. Awake builds and records the pose of every built object; Start measures the near
 * end; Update watches the distance and calls Show; FixedUpdate moves the platform and finishes in
 * Risen, which adds the bodies. OnEnable undoes a started rise through Lower, which replays the
 * poses in made_, and leaves a new measurement to the next Update.
 */
#include "game/run/DynamicStage.h"

#include <string>

#include "engine/log.h"
#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "game/core/services/UIRewads.h"
#include "game/run/PrefabLib.h"
#include "game/run/RoadObjects.h"
#include "game/ui/UIManager.h"

namespace game {

ENGINE_REGISTER(DynamicStage)

namespace ro = roadobjects;

const std::vector<int>& DynamicStage::BannedIds() {
  static const std::vector<int> kBanned = {
      21,  40,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  68,  73,  78,  79,  105, 106, 108,
      109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
      130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 147, 149, 168, 169, 162, 163, 170,
      171, 172, 173, 163, 160, 155, 153, 152, 151, 179, 177, 176, 178, 175, 180, 181, 182, 183, 184, 185};
  return kBanned;
}

namespace {

// An object without a mesh gives 0, which Build tests before it divides by the length.
float MeshLength(const engine::GameObject* go) {
  const auto* mesh = go->GetComponent<engine::MeshRenderer>();
  return mesh ? mesh->bounds().size().z : 0;
}

// Every object below `t`, depth first.
template <class F> void EachBelow(engine::Transform* t, F&& f) {
  for (engine::Transform* child : t->children()) {
    f(child);
    EachBelow(child, f);
  }
}

}  // namespace

void DynamicStage::Awake() {
  banLibsID = BannedIds();
  madeLocal_ = transform()->localPosition();
  Build();
  // Taken after Build, because Build stretches the platform along z.
  Length = MeshLength(gameObject());
}

void DynamicStage::Build() {
  const UIRewads* registry = UIRewads::Instance;
  const int n = registry ? static_cast<int>(registry->Libs.size()) : 0;
  LibPrefabsID.clear();
  for (int id = 1; id <= n; ++id) {
    bool banned = false;
    for (int b : banLibsID) banned |= b == id;
    if (!banned) LibPrefabsID.push_back(id);
  }
  if (LibPrefabsID.empty()) {
    engine::log::Warn("DynamicStage: no segment may be built on the platform (registry without segments)");
    return;
  }
  std::vector<engine::GameObject*> chosen;
  // The integer range leaves out its upper end, as the index draw below also needs, so this gives
  // 1 or 2. The same id may be drawn twice.
  const int count = engine::Random::Range(1, 3);
  for (int k = 0; k < count; ++k) {
    const int id = LibPrefabsID[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(LibPrefabsID.size())))];
    // Ids count from 1 and the registry's list from 0, so id 20 is entry 19.
    const std::string* path = UIRewads::At(registry->Libs, id - 1, "Libs");
    engine::GameObject* tpl = path ? engine::Resources::Load(*path) : nullptr;
    if (!tpl) continue;
    chosen.push_back(tpl);
    LibsLength += UIManager::getLibLength(tpl);
  }
  engine::Transform* t = transform();
  // A platform 50 long under segments of 120 in total has its z scale multiplied by 2.4. If either
  // length is 0 the scale stays as it is.
  if (const float own = MeshLength(gameObject()); own > 0 && LibsLength > 0) {
    engine::Vector3 s = t->localScale();
    s.z *= LibsLength / own;
    t->SetLocalScale(s);
  }
  const std::string blockPath = "Materials/Lv" + std::to_string(kBlockMaterial) + "/1";
  engine::MaterialPtr block = engine::Material::Exists(blockPath) ? engine::Material::Load(blockPath) : nullptr;
  float offset = 0;
  for (engine::GameObject* tpl : chosen) {
    engine::GameObject* copy = engine::Instantiate(tpl);
    if (copy->GetComponent<PrefabLib>() && alphaMat)
      if (auto* mesh = copy->GetComponent<engine::MeshRenderer>()) mesh->SetSharedMaterial(alphaMat.shared());
    for (engine::Transform* child : copy->transform()->children()) {
      engine::GameObject* go = child->gameObject();
      if (!go->CompareTag(ro::kEnemy)) continue;
      if (auto* mesh = go->GetComponent<engine::MeshRenderer>(); mesh && block) mesh->SetSharedMaterial(block);
      if (auto* body = go->GetComponent<engine::Rigidbody>())
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    }
    // The copy is placed in world units first and parented afterwards with its world position
    // kept, so the platform's stretched scale does not shift it. Segments of 60 and 40 stand at z
    // 0 and 60.
    copy->transform()->SetPosition({0, t->position().y, offset});
    copy->SetActive(false);
    copy->transform()->SetParent(t, /*worldPositionStays=*/true);
    libs.emplace_back(copy);
    EachBelow(copy->transform(), [&](engine::Transform* below) {
      engine::GameObject* go = below->gameObject();
      if (go->GetComponent<engine::MeshRenderer>())
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
          engine::Destroy(body);
          // The transform is remembered, not the body, since the body is destroyed here and Risen
          // adds a new one.
          destoryRigiBodyChild.emplace_back(below);
        }
    });
    // Recorded after parenting, so the pose is relative to the platform and holds wherever the
    // platform stands later. The root is entered as inactive, which makes Lower hide it, while the
    // objects below keep the active flag they were made with.
    made_.push_back({copy->transform(), copy->transform()->localPosition(), copy->transform()->localRotation(),
                     copy->transform()->localScale(), false});
    EachBelow(copy->transform(), [&](engine::Transform* below) {
      made_.push_back({below, below->localPosition(), below->localRotation(), below->localScale(),
                       below->gameObject()->activeSelf()});
    });
    offset += UIManager::getLibLength(copy);
  }
  StretchEffect();
}

void DynamicStage::StretchEffect() {
  if (!effect) return;
  engine::Transform* e = effect->transform();
  if (e->childCount() == 0) return;
  engine::Transform* first = e->GetChild(0);
  const auto* mesh = first->gameObject()->GetComponent<engine::MeshRenderer>();
  if (!mesh) return;
  const engine::Vector3 size = mesh->bounds().size();
  if (size.x <= 0) return;
  // A mesh 10 wide and 5 long under segments of 95 gets x scale 2 and z scale 95 / 10 = 9.5. The
  // width test above keeps the first division from meeting zero.
  e->SetLocalScale({20 / size.x, 0.025f, LibsLength / (size.z + 5)});
  // The bounds are read again because the scale has just changed.
  e->SetPosition({0, 0, mesh->bounds().size().z / 2});
}

void DynamicStage::Start() { Measure(); }

void DynamicStage::Measure() {
  if (engine::GameObject* rig = ro::PlayerRig()) player = rig->transform();
  Length = MeshLength(gameObject());
  // The near end lies half a length before the centre: a platform at z 200 and 80 long is checked
  // at z 160.
  checkPos = transform()->position() - engine::Vector3(0, 0, Length / 2);
  measured_ = true;
}

void DynamicStage::OnEnable() {
  // Shown again after its segment was handed back: as it was made, and
  // measured where the segment now stands.
  if (enabledOnce_) {
    Lower();
    // Only marks the old measurement as stale; Update measures again before it next compares the
    // distance.
    measured_ = false;
  }
  enabledOnce_ = true;
}

void DynamicStage::Update() {
  if (isShow) return;
  if (!measured_) Measure();
  if (!player)
    if (engine::GameObject* rig = ro::PlayerRig()) player = rig->transform();
  if (player && engine::Distance(player->position(), checkPos) < showDistance) Show();
}

void DynamicStage::Show() {
  if (isShow) return;
  isShow = true;
  for (auto& lib : libs)
    if (lib) lib->SetActive(true);
  // The rise starts from the height the platform has now, so FixedUpdate needs no fixed depth.
  riseFrom_ = transform()->position().y;
  risen_ = 0;
  rising_ = true;
}

void DynamicStage::FixedUpdate() {
  if (!rising_) return;
  engine::Transform* t = transform();
  // Tested before the time advances, so the step that reaches 2.8 s still moves the platform and
  // Risen runs one fixed step later.
  if (risen_ >= kRiseSeconds) {
    rising_ = false;
    Risen();
    return;
  }
  risen_ += engine::Time::fixedDeltaTime();
  engine::Vector3 at = t->position();
  // From a height of -10, 1.4 s into the rise gives -5.
  at.y = engine::Lerp(riseFrom_, 0.0f, risen_ / kRiseSeconds);
  ro::MoveBody(t, GetComponent<engine::Rigidbody>(), at);
}

// Objects destroyed since the build are skipped. The new bodies are kept in given_ so that Lower
// can take them away again.
void DynamicStage::Risen() {
  for (auto& ref : destoryRigiBodyChild)
    if (engine::Transform* t = ref.get()) given_.emplace_back(t->gameObject()->AddComponent<engine::Rigidbody>());
}

// Does nothing unless a rise has started. A rise cut short has given no bodies yet, so the first
// loop is then empty; destoryRigiBodyChild is kept, since the next rise needs it.
void DynamicStage::Lower() {
  if (!isShow) return;
  isShow = false;
  rising_ = false;
  for (auto& body : given_)
    if (body) engine::Destroy(body.get());
  given_.clear();
  for (const MadePose& p : made_) {
    engine::Transform* t = p.t.get();
    if (!t) continue;
    t->SetLocalPosition(p.position);
    t->SetLocalRotation(p.rotation);
    t->SetLocalScale(p.scale);
    t->gameObject()->SetActive(p.active);
  }
  transform()->SetLocalPosition(madeLocal_);
}

}  // namespace game
