/*
 * Defines the holders through which the run's tables are shared, with two bounds-checked row
 * lookups. A holder can be empty, so both lookups test it first and answer a missing table like a
 * missing row, with null.
 */
#include "game/run/InitData.h"

namespace game {

WorldHeld<StageData> InitData::stageData;
WorldHeld<SceneCombiniationData> InitData::sceneCombiniationData;
WorldHeld<SupreScData> InitData::suprescdata;
WorldHeld<SupreLibData> InitData::superlibdata;
WorldHeld<SupreBoxData> InitData::supreBoxdata;
WorldHeld<GoldBoxData> InitData::GoldBoxData;
WorldHeld<SkillValueData> InitData::SkillValueData;
WorldHeld<HypocrisyBoxData> InitData::HypocrisyBoxData;
WorldHeld<LevelData> InitData::levelData;
WorldHeld<RewardData> InitData::RewardData;
WorldHeld<RandomLevelData> InitData::RandomLevelData;
WorldHeld<RandomLvABtestData> InitData::RandomLvABtestData;
WorldHeld<TaskData> InitData::taskData;
WorldHeld<RelifeData> InitData::relifeData;

const StageModle* InitData::StageRow(int levelNum) {
  StageData* data = stageData.get();
  // With 30 rows, level 1 gives entry 0, level 30 gives entry 29, and 0 or 31 gives null.
  if (!data || levelNum < 1 || levelNum > static_cast<int>(data->StageList.size())) return nullptr;
  return &data->StageList[levelNum - 1];
}

const SkillValueModle* InitData::SkillValueRow(int index) {
  ::game::SkillValueData* data = SkillValueData.get();
  if (!data || index < 0 || index >= static_cast<int>(data->SkillValueList.size())) return nullptr;
  return &data->SkillValueList[index];
}

}  // namespace game
