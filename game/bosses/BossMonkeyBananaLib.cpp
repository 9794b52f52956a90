/*
 * Looks the player up until found, then switches its object off by comparing z.
 */
#include "game/bosses/BossMonkeyBananaLib.h"

#include "engine/registry.h"
#include "game/bosses/BossFight.h"

namespace game {

ENGINE_REGISTER(BossMonkeyBananaLib)

void BossMonkeyBananaLib::Start() { player = bossfight::FindPlayer(); }

void BossMonkeyBananaLib::Update() {
  if (!player) {
    player = bossfight::FindPlayer();
    return;
  }
  // With the player at z 100, it goes below z 90.
  if (transform()->position().z < player->position().z - kBehindPlayer) gameObject()->SetActive(false);
}

}  // namespace game
