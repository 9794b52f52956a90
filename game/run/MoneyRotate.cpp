/*
 * Spins a coin by frame time: a 0.02 s frame turns it 7.2 degrees.
 */
#include "game/run/MoneyRotate.h"

#include "engine/registry.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

ENGINE_REGISTER(MoneyRotate)

void MoneyRotate::Update() { transform()->Rotate(engine::vec::up, kDegreesPerSecond * engine::Time::deltaTime()); }

}  // namespace game
