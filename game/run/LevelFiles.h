#pragma once
// The per-level files the builders read, each load replacing its InitData
// holder as a whole, and the folder choice they share with the stage list.
// A file that is missing or does not parse is logged with its path, the
// reader returns false and the holder it would replace stays as it was.
#include <string>

#include "game/core/store/GameLoadStageListVersion.h"

namespace game {

class LevelFiles {
 public:
  // "AB/StageList/version1/" .. "version3/" for the versions 0 to 2, "" for
  // -1 and every other value.
  static std::string StageFolder(GameLoadStageListVersion version);
  // The stage list of a version: the folder's "StageList", else "StageJson/StageList".
  static std::string StageListPath(GameLoadStageListVersion version);
  // The level file of a level id: the folder + "LevelJson" + id.
  static std::string LevelFilePath(GameLoadStageListVersion version, int levelId);

  // A hand-made level file (columns colour, library id, level id, area,
  // distance) into InitData::levelData; the folder from the data store's
  // StageListVersion.
  static bool ReadLevelFile(int levelId);
  // A boss or reward level file into InitData::RewardData; same folder rule.
  static bool ReadRewardFile(int levelId);
  // A prepared random level "LevelJson" + n (n from 10001 to 10019, root
  // folder) into InitData::levelData.
  static bool ReadPreparedLevel(int n);
  // "RandomLevel/RandomLevel" or "130RandomSurface/130RandomSurface" into
  // InitData::RandomLevelData.
  static bool ReadRandomLevel(const std::string& path);
  // The plan "AB/EndLessList/130LvListJson" + n (1 to 5) into InitData::RandomLvABtestData.
  static bool ReadRandomPlan(int n);

  // The readers above on a given path and text (tests feed fixtures here).
  static bool ReadLevelText(const std::string& path, const std::string& text);
  static bool ReadRewardText(const std::string& path, const std::string& text);
};

}  // namespace game
