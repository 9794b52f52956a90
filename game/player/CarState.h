#pragma once
// The player's state. Harmful obstacles and boss shots hurt only in Run; kill
// volumes and holes act in every state. GameOver is never assigned.

namespace game {

enum class CarState : int {
  Run = 0,
  stay = 1,
  Invincible = 2,
  Win = 3,
  GameOver = 4,
  SprintInvincible = 5,
  TestInvincible = 6,
};

}  // namespace game
