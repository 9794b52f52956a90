/*
 * Pushes nearby objects once in Start for Money and Green, while Update only times the Blick type.
 */
#include "game/run/Boom.h"

#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/core/services/Test.h"
#include "game/run/RoadObjects.h"

namespace game {

ENGINE_REGISTER(Boom)

namespace ro = roadobjects;

void Boom::Start() {
  // The child count sets how often the push is repeated, so an effect with 4 children passes 4.
  const int pushes = transform()->childCount();
  const engine::Vector3 at = transform()->position();
  if (boomtype == BoomType::Money)
    ro::Explode(at, radius, engine::LayerMask::GetMask({"MoneyLib"}), power, 1, pushes);
  else if (boomtype == BoomType::Green)
    ro::Explode(at, radius, engine::LayerMask::GetMask({"BoomResidual"}), power, 1, pushes, /*holdEnemies=*/true);
}

void Boom::Update() {
  if (boomtype != BoomType::Blick) return;
  times += engine::Time::deltaTime();
  const Test* tuning = Test::_instance;
  // The timer is reset after hiding, so a Blick shown again gets its full 3 seconds.
  if (tuning && tuning->type == GameType::test && times > kBlickSeconds) {
    gameObject()->SetActive(false);
    times = 0;
  }
}

}  // namespace game
