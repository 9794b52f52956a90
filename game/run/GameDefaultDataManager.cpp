/*
 * Holds a constant table of scene looks and copies it into the shared manager's environment
 * structs when that manager is constructed. Level code asks for a look by its 1-based combination
 * id, which is turned into an array index after clamping, while the dark look is a separate struct
 * filled by the same constructor. Callers receive references into the manager, so a change made
 * through a non-const one would affect every later reader.
 */
#include "game/run/GameDefaultDataManager.h"

#include <algorithm>
#include <string>

#include "engine/instance.h"
#include "engine/log.h"

namespace game {

namespace {

// Preset colours are whole bytes, alpha opaque.
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// The table rows are filled by position, so the member order here is part of the data. Swapping
// two neighbouring ints would still compile and would exchange their values in every preset.
struct Row {
  engine::Color background, fog;
  int cubeMat, boardMat, vision, id, fogStart, fogEnd;
  // One scale number serves all three axes: 0.8 becomes a SceneScale of {0.8, 0.8, 0.8}.
  float height, scale;
  engine::Vector3 mPos, mScale;
  engine::Color mColor;
};

// One row per preset: the eleventh dresses the super mode.
const Row kRows[GameDefaultDataManager::kPresetCount] = {
    {Rgb(88, 234, 251), Rgb(29, 217, 234), 6, 1, -1, 2, 200, 800, -176.0f, 1.0f,
     {52, -115, 1773}, {6, 6, 6}, Rgb(220, 119, 53)},
    {Rgb(120, 238, 255), Rgb(29, 217, 234), 2, 2, 2, 8, 200, 3500, -233.5f, 0.8f,
     {162, -90, 4152}, {13, 6, 13}, Rgb(68, 73, 183)},
    {Rgb(137, 255, 211), Rgb(29, 223, 200), 7, 3, 3, 9, 200, 3000, -75.0f, 0.2175f,
     {22, -140.81f, 3342}, {8, 8, 8}, Rgb(255, 72, 148)},
    {Rgb(255, 146, 185), Rgb(255, 131, 175), 9, 4, -1, 10, 400, 4000, -443.0f, 0.3f,
     {22, -242, 3724}, {18, 13, 8}, Rgb(36, 86, 130)},
    {Rgb(255, 181, 133), Rgb(255, 157, 94), 8, 5, 5, 7, 200, 2145, -187.0f, 0.6f,
     {22, -146, 2284}, {11, 8, 10}, Rgb(224, 69, 45)},
    {Rgb(116, 226, 255), Rgb(0, 213, 255), 6, 6, 0, 5, 200, 700, -35.0f, 0.576972f,
     {463.93f, -122.96f, 4188}, {2.975796f, 0.6791726f, 2.975796f}, Rgb(83, 240, 197)},
    {Rgb(63, 228, 251), Rgb(29, 217, 234), 6, 3, 0, 2, 200, 800, -202.0f, 1.0f,
     {22, -55, 1773}, {0.7425341f, 0.1694702f, 0.742534f}, Rgb(220, 119, 53)},
    {Rgb(36, 180, 255), Rgb(30, 155, 255), 11, 4, 0, 4, 50, 970, -58.7f, 0.25f,
     {0, -49.7f, 1105.8f}, {0.3394907f, 0.07748272f, 0.3394907f}, Rgb(68, 217, 249)},
    {Rgb(255, 234, 104), Rgb(255, 227, 0), 5, 3, 0, 10, 500, 2500, -148.0f, 0.18419f,
     {22, -123.1f, 2397}, {1.264235f, 0.2885392f, 1.264235f}, Rgb(255, 72, 148)},
    {Rgb(81, 67, 205), Rgb(69, 55, 204), 8, 1, 0, 1, 0, 1000, -45.87f, 5.536568f,
     {-410.1f, -37.865f, 1267}, {1.264235f, 0.2885392f, 1.264235f}, Rgb(51, 255, 0)},
    {Rgb(54, 152, 243), Rgb(36, 138, 233), 0, 0, 0, 0, 0, 3456, -250.0f, 2.5f,
     {106, -98, 2970}, {1.507475f, 0.3440543f, 1.507475f}, Rgb(43, 49, 0)},
};

}  // namespace

GameDefaultDataManager& GameDefaultDataManager::Instance() { return engine::Singleton<GameDefaultDataManager>(); }

GameDefaultDataManager::GameDefaultDataManager() {
  // The table is sized by kPresetCount, not by its initialisers. Raising the constant without
  // adding a row would compile and produce a zero-filled preset at the end.
  for (int i = 0; i < kPresetCount; ++i) {
    const Row& r = kRows[i];
    SceneEnvironment& e = SceneEnvData[i];
    e.BackGroundColor = r.background;
    e.FogColor = r.fog;
    e.CubeMatID = r.cubeMat;
    e.BoardMatID_One = r.boardMat;
    e.visionID = r.vision;
    e.ID = r.id;
    e.FogStart = r.fogStart;
    e.FogEnd = r.fogEnd;
    e.hightNum = r.height;
    e.SceneScale = {r.scale, r.scale, r.scale};
    e.ScenePos = {0, 0, 0};
    e.MPos = r.mPos;
    e.MScale = r.mScale;
    e.Mcolor = r.mColor;
    // Rotation is not a table column: the tenth preset, index 9, is turned by 175 on y and the
    // others stay at zero. Inserting a row before it means moving this index too.
    e.Mrotate = i == 9 ? engine::Vector3(0, 175, 0) : engine::Vector3(0, 0, 0);
  }
  DarkModeSceneEnvironment.BackGroundColor = Rgb(18, 16, 46);
  DarkModeSceneEnvironment.FogStart = 50;
  DarkModeSceneEnvironment.FogEnd = 1500;
  DarkModeSceneEnvironment.FogColor = Rgb(0, 0, 0);
  DarkModeSceneEnvironment.AmbientColor = Rgb(1, 1, 2);
}

int GameDefaultDataManager::PresetIndex(int combinationId) {
  // Clamping comes before the step to a 0-based index: id 3 gives 2, id 0 gives 0 and id 14 gives
  // 10. The comparison below is true just when clamping changed the id, so valid ids log nothing.
  const int index = std::clamp(combinationId, 1, kPresetCount) - 1;
  if (index != combinationId - 1)
    engine::log::Warn("scene look: combination_id " + std::to_string(combinationId) + " is outside 1.." +
                      std::to_string(kPresetCount) + "; using look " + std::to_string(index + 1));
  return index;
}

// The reference points into SceneEnvData, so it needs no null check and stays valid as long as the
// manager does.
const SceneEnvironment& GameDefaultDataManager::ForCombination(int combinationId) const {
  return SceneEnvData[PresetIndex(combinationId)];
}

}  // namespace game
