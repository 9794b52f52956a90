#pragma once
// A level index of 1 that nothing reads; created on first use in the running world.

namespace game {

class GameData {
 public:
  static GameData& Instance();

  GameData() { levelIndex = 1; }

  int levelIndex = 1;
};

}  // namespace game
