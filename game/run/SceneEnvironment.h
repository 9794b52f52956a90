#pragma once
// One built-in look of a level or mode: the camera's background, the linear
// fog, the block and road materials, the scenery beside the road and the
// mound at the start. GameDefaultDataManager holds the eleven of them.
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render.h"

namespace game {

struct SceneEnvironment {
  engine::Color BackGroundColor;  // the scene camera's background
  engine::Color FogColor;
  int CubeMatID = 0;              // block material set: "Materials/Lv" + id + "/1"
  int BoardMatID_One = 0;         // road material: "RoadMaterials/Scenario_" + id + "_road_1" (and "_road_2")
  int visionID = 0;               // above 0: "Prefabs/AllPLayerPrefabs/AllVision/lv0" + id + "_sf_body" under the camera
  int ID = 0;                     // landscape: "Prefabs/AllPLayerPrefabs/AllGround/Scenario_" + ID
  int FogStart = 0;
  int FogEnd = 0;
  engine::MaterialRef SkyBoxMat;  // none in every preset
  engine::Ref<engine::Light> Sun;  // none in every preset
  float hightNum = 0;             // height of the landscape objects
  engine::Vector3 SceneScale{1, 1, 1};
  engine::Vector3 ScenePos{0, 0, 0};
  engine::Vector3 MPos{0, 0, 0};  // the mound's local position and scale (read for super mode)
  engine::Vector3 MScale{1, 1, 1};
  engine::Color Mcolor;           // the mound's colour (read for super mode)
  engine::Vector3 Mrotate{0, 0, 0};
};

}  // namespace game
