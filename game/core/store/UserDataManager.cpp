/*
 * Keeps two stored integers in memory and passes other keys straight to the preference store. A
 * getter fills its cache on first use, and a setter writes store and cache together so that the
 * next read needs no lookup.
 */
#include "game/core/store/UserDataManager.h"

#include "engine/instance.h"
#include "engine/prefs.h"
#include "game/core/store/AllKeyCtrl.h"
#include "game/core/store/StoredValue.h"

namespace game {

namespace {

// A cache of -1 is read from the store on first use.
int Cached(int& cache, const std::string& key) {
  // A stored -1 looks unread, so it is simply read again on the next call.
  if (cache == -1) cache = StoredValue::Int(key, 0);
  return cache;
}

void Store(int& cache, const std::string& key, int value) {
  engine::Prefs::SetInt(key, value);  // plain set: saved with the next flush
  cache = value;
}

}  // namespace

UserDataManager& UserDataManager::Instance() { return engine::Singleton<UserDataManager>(); }

UserDataManager::UserDataManager() {
  levelNum = -1;
  batteryCoin = -1;
  SceneID = 9;
  // Without the key the cache stays -1, and the first BatteryCoins() call turns it into 0.
  if (engine::Prefs::HasKey(AllKeyCtrl::User_BatteryMoneyNum_Key))
    batteryCoin = StoredValue::Int(AllKeyCtrl::User_BatteryMoneyNum_Key, 0);
}

int UserDataManager::LevelNum() { return Cached(levelNum, AllKeyCtrl::User_Level_Key); }
void UserDataManager::LevelNum(int value) { Store(levelNum, AllKeyCtrl::User_Level_Key, value); }
int UserDataManager::BatteryCoins() { return Cached(batteryCoin, AllKeyCtrl::User_BatteryMoneyNum_Key); }
void UserDataManager::BatteryCoins(int value) { Store(batteryCoin, AllKeyCtrl::User_BatteryMoneyNum_Key, value); }

int UserDataManager::GetDataFormLocal(std::string_view key) { return StoredValue::Int(key, 0); }

// Writes the store only; levelNum and batteryCoin are not updated, even for their own keys.
void UserDataManager::SaveDataToLocal(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }

}  // namespace game
