#pragma once
// The tables outside the data store: the stage list and the other start-up
// tables that InitAnalysis reads, and the rows of the level built last (the
// builders replace those holders on every build). Every field is empty (no
// holder) until its table is loaded; a field left empty by a missing file of
// the start-up chain stays empty for the whole process.
#include "game/core/tables/RelifeData.h"
#include "game/core/tables/TaskData.h"
#include "game/run/GoldBoxData.h"
#include "game/run/HypocrisyBoxData.h"
#include "game/run/LevelData.h"
#include "game/run/RandomLevelData.h"
#include "game/run/RandomLvABtestData.h"
#include "game/run/RewardData.h"
#include "game/run/SceneCombiniationData.h"
#include "game/run/SkillValueData.h"
#include "game/run/StageData.h"
#include "game/run/SupreBoxData.h"
#include "game/run/SupreLibData.h"
#include "game/run/SupreScData.h"
#include "game/run/WorldHeld.h"

namespace game {

class InitData {
 public:
  // Start-up chain (InitAnalysis), in reading order.
  static WorldHeld<StageData> stageData;
  static WorldHeld<SceneCombiniationData> sceneCombiniationData;
  static WorldHeld<SupreScData> suprescdata;
  static WorldHeld<SupreLibData> superlibdata;
  static WorldHeld<SupreBoxData> supreBoxdata;
  static WorldHeld<::game::GoldBoxData> GoldBoxData;
  static WorldHeld<::game::SkillValueData> SkillValueData;
  static WorldHeld<::game::HypocrisyBoxData> HypocrisyBoxData;
  // Filled by the level builders (LevelFiles).
  static WorldHeld<LevelData> levelData;
  static WorldHeld<::game::RewardData> RewardData;
  static WorldHeld<::game::RandomLevelData> RandomLevelData;
  static WorldHeld<::game::RandomLvABtestData> RandomLvABtestData;
  // The legacy task table, set by TaslAnalysis when the resource exists.
  static WorldHeld<TaskData> taskData;
  // Never set.
  static WorldHeld<RelifeData> relifeData;

  // The stage row of a level number (1-based), or null when the stage list is
  // not loaded or holds no such row.
  static const StageModle* StageRow(int levelNum);
  // Skill-value row `index` (from 0), or null when the table is not loaded or
  // holds no such row.
  static const SkillValueModle* SkillValueRow(int index);
};

}  // namespace game
