/*
 * Turns a bullet's hit into a blast at the bomb's place, then hides the bomb, counts it and spawns
 * the effects. The position is read once at the start and shared by the blast and both spawned
 * objects. Sound and pool effect are skipped when their service has no instance.
 */
#include "game/run/BoomRed.h"

#include "engine/objects.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "game/core/services/AudioCtrl.h"
#include "game/core/services/BulletManager.h"
#include "game/core/services/UtilsCtrl.h"
#include "game/core/store/DataCtrl.h"
#include "game/core/store/DataObject.h"
#include "game/run/LevelType.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(BoomRed)

namespace ro = roadobjects;

void BoomRed::OnCollisionEnter(const engine::Collision& c) {
  const engine::GameObject* other = c.gameObject();
  if (!other || !other->CompareTag(ro::kBullet)) return;
  const engine::Vector3 at = transform()->position();
  ro::Explode(at, radius, engine::LayerMask::GetMask({"cubes"}), power, kUpwards);
  gameObject()->SetActive(false);
  if (AudioCtrl* audio = AudioCtrl::Instance) audio->PlaySfx(AudioSFXType::BOOM);
  DataCtrl& data = DataCtrl::Instance();
  {
    // The guard lives to the closing brace, so it covers both the new count and its write.
    DataCtrl::FlushAtFrameEnd once;
    data.brokenBooms += 1;
    data.WriteUserLocalIntData(DataObject::BROKENBOOMS, data.brokenBooms);
  }
  // The pool's field Boom_Eff holds the key "Boom_E" (normal mode), Boom_E holds "Boom_D".
  if (BulletManager* pool = BulletManager::_Instance) {
    // A mode other than the three tested here places no pool effect.
    const auto mode = static_cast<LevelType>(data.CurrentMode);
    if (mode == LevelType::CommonLv) ro::PlaceEffect(pool->Boom_Eff, at);
    else if (mode == LevelType::Endless || mode == LevelType::SuperLevel) ro::PlaceEffect(pool->Boom_E, at);
  }
  // An empty path skips the load, and a null template spawns nothing.
  if (engine::GameObject* tpl = FuDaiBoom.empty() ? nullptr : engine::Resources::Load(FuDaiBoom))
    engine::Instantiate(tpl, at, engine::IdentityQuat());
  UtilsCtrl::Vibrate(2);
}

}  // namespace game
