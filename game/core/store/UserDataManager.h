#pragma once
// Two cached older values and the debug level override of the level builder.
// Created on first use in the running world and kept for its whole life, so
// DebugLevel survives scene loads.
#include <string_view>

namespace game {

class UserDataManager {
 public:
  static UserDataManager& Instance();

  UserDataManager();

  // The older level number under "User_Level_Key" (0 when missing), cached on
  // first read. The setter stores with a plain set (no flush) and caches.
  int LevelNum();
  void LevelNum(int value);
  // The same over "User_BatteryMoneyNum_Key".
  int BatteryCoins();
  void BatteryCoins(int value);

  // The key's integer when the key exists, else 0.
  int GetDataFormLocal(std::string_view key);
  // Stores the integer with a plain set (no flush).
  void SaveDataToLocal(std::string_view key, int value);

 private:
  int levelNum = -1;     // -1: not read yet
  int batteryCoin = -1;  // -1: not read yet

 public:
  int DebugLevel = 0;    // not 0: the level builder plays this level number instead of the stored one
  int SceneLoad = 0;
  float SkillSeconds = 0.0f;
  int SceneID = 9;
};

}  // namespace game
