#pragma once
// The common values of "data/Common", a JSON object whose keys are the field
// names; a key absent from the file leaves its field empty or 0.
#include <string>
#include <vector>

namespace game {

struct CommonData {
  std::vector<int> storeItemAddAmount;    // amount of each money-bar offer, by the offer's kind
  std::vector<int> modeUnlockLevels;
  std::vector<std::string> menuIndicatorWidths;
  std::vector<std::string> menuIndicatorPositions;
  std::vector<int> dailyCoinsSize;        // width and height of a coin icon on the sign-in screen
  std::vector<int> sceneSmallSize;
  std::vector<int> sceneLargeSize;
  std::vector<int> sceneChipSize;         // icon size of a scene chip in the reward pop-up
  std::vector<int> dailyOhterSize;        // width and height of a character icon on the sign-in screen
  std::string offlineRewardSpeed;
  std::string onlineRewardSpeed;
  std::vector<int> freeCoins;
  int offlineTimeCountMax = 0;            // cap of offline income, in minutes
  int reviveTimeCount = 0;
  int reviveFreeLevel = 0;
  int endlessLimit = 0;
  int superLimit = 0;
  int addTickets = 0;
  int addTicketsTimesLimit = 0;
  std::vector<int> chestSceneChips;       // [lowest, bound) of the scene chips in a chest
  std::vector<int> superRewardChest1;     // [score threshold, chance in per cent] of a chest band
  std::vector<int> superRewardChest2;
  std::vector<int> superRewardChest3;
  std::vector<int> superRewardCoins1;     // [score threshold, score points per coin] of a coin tier
  std::vector<int> superRewardCoins2;
  std::vector<int> superRewardCoins3;

  // The keys, in declaration order.
  template <class V> void Fields(V& v) {
    v("storeItemAddAmount", storeItemAddAmount); v("modeUnlockLevels", modeUnlockLevels);
    v("menuIndicatorWidths", menuIndicatorWidths); v("menuIndicatorPositions", menuIndicatorPositions);
    v("dailyCoinsSize", dailyCoinsSize); v("sceneSmallSize", sceneSmallSize);
    v("sceneLargeSize", sceneLargeSize); v("sceneChipSize", sceneChipSize);
    v("dailyOhterSize", dailyOhterSize); v("offlineRewardSpeed", offlineRewardSpeed);
    v("onlineRewardSpeed", onlineRewardSpeed); v("freeCoins", freeCoins);
    v("offlineTimeCountMax", offlineTimeCountMax); v("reviveTimeCount", reviveTimeCount);
    v("reviveFreeLevel", reviveFreeLevel); v("endlessLimit", endlessLimit); v("superLimit", superLimit);
    v("addTickets", addTickets); v("addTicketsTimesLimit", addTicketsTimesLimit);
    v("chestSceneChips", chestSceneChips); v("superRewardChest1", superRewardChest1);
    v("superRewardChest2", superRewardChest2); v("superRewardChest3", superRewardChest3);
    v("superRewardCoins1", superRewardCoins1); v("superRewardCoins2", superRewardCoins2);
    v("superRewardCoins3", superRewardCoins3);
  }
};

}  // namespace game
